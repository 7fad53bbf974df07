# Shared by the desktop scripts: waiting on a condition, never a fixed time.

# Runs a command every 50 ms until it succeeds, for at most $1 seconds.
eventually() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
