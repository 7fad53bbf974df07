#!/bin/bash
# The calculator's start and end on a real desktop, where they can go wrong
# for a person: a logout's SIGTERM while the start-up notice shows, a second
# start on the data folder of a calculator that is open, and (as root) one by
# another user whom the open calculator's lock file is closed to. It checks
# what the person sees (the windows and boxes as the window system has them)
# and keeps (the files in the data folder, the exit codes). It waits on
# conditions only.
#
#   with_desktop.sh NAME desktop_start_test.sh LUMARINE
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"
lumarine=$1
started=()

# Killed, a calculator still saves its files: it is waited for before its HOME goes.
trap 'for pid in "${started[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done' EXIT

# Starts the calculator with its output in $work/NAME.log; its pid is $started_pid.
# A command given after NAME runs the calculator, and must exec it.
start() {
  QT_QPA_PLATFORM=xcb "${@:2}" "$lumarine" >"$work/$1.log" 2>&1 &
  started_pid=$!
  started+=("$started_pid")
}
# The first visible window of a process whose window type is $2 (NORMAL or
# DIALOG): the first of the types the window names, the others being fallbacks.
window_of() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    if [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //; s/,.*//') == "_NET_WM_WINDOW_TYPE_$2" ]]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
shows() { window_of "$1" "$2" >/dev/null; }
# Waits until process $1 shows a window of type $2; the window is then $shown.
shown=
wait_for_window() { eventually 30 window_shown "$1" "$2"; }
window_shown() { shown=$(window_of "$1" "$2"); }
# A start on a taken folder ($1, named $2 in failures) says so in a box, shows
# no calculator and, the box closed, ends with exit code 1; $3 fails the test.
refused() {
  local pid=$1 who=$2 failing=${3:-fail}
  wait_for_window "$pid" DIALOG || $failing "$who did not say the folder is taken"
  local box=$shown
  shows "$pid" NORMAL && $failing "$who shows a calculator"
  xdotool windowactivate --sync "$box"
  eventually 10 is_active "$box" || $failing "$who's box is not active"
  xdotool key Return
  eventually 30 exited "$pid" || $failing "$who did not end"
  exit_status "$pid"
  ((status == 1)) || fail "$who exited with status $status"
}

step "SIGTERM while the start-up notice shows: the calculator quits as at Exit"
mkdir -p "$data"
printf '%s' '{"BCLK":"yes"}' >"$data/Settings.txt"
start notice
app=$started_pid
wait_for_window $app NORMAL || fail "no main window"
wait_for_window $app DIALOG || fail "no start-up notice"
kill -TERM $app
eventually 30 exited $app || fail "the calculator ignored SIGTERM during the notice"
exit_status $app
((status == 0)) || fail "the calculator exited with status $status"
grep -q '"KEQU":"' "$data/Settings.txt" || fail "Settings.txt was not saved: $(cat "$data/Settings.txt")"
grep -q '"Stk-X":0,' "$data/Memory.txt" 2>/dev/null || fail "Memory.txt was not saved"
[[ $(cat "$data/Settings.txt.bad") == '{"BCLK":"yes"}' ]] || fail "the notice's file was not kept aside"

step "a calculator keyed 4 Return 5 +"
start first
first=$started_pid
wait_for_window $first NORMAL || fail "no main window"
window=$shown
eventually 10 is_active "$window" || fail "the main window is not active"
xdotool key 4 Return 5 KP_Add

step "a second start on its data folder says so, shows no calculator and ends when told"
start second
refused $started_pid "the second start"

step "the first calculator's Exit keeps its stack"
xdotool windowactivate --sync "$window"
eventually 10 is_active "$window" || fail "the first main window is not active again"
app=$first
exit_calculator
memory=$(cat "$data/Memory.txt" 2>/dev/null) || fail "no Memory.txt"
for level in '"Stk-X":9' '"Stk-LX":5'; do
  [[ $memory =~ $level[,}] ]] || fail "Memory.txt lacks $level: $memory"
done

# A user's folder that root's calculator runs on (sudo keeping HOME, umask
# 077): its lock file is root's, and the user cannot open it.
step "another user's start on the folder of root's running calculator says so and ends, touching the lock not"
user=nobody
as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups) # execs: the calculator keeps the pid
if ((EUID != 0)); then
  echo "skipped: only root can start a calculator as root and as another user"
elif ! chmod 711 "$work" || ! "${as_user[@]}" test -x "$work"; then
  echo "skipped: $user cannot enter the run's folder $work (TMPDIR lies in a folder closed to others)"
else
  user_home="$work/user-home"
  user_data="$user_home/.local/share/KOVSoftware/KOV-LYN Lumarine"
  mkdir -p "$user_home" "$work/user-runtime"
  chown "$user:" "$user_home" "$work/user-runtime"
  chmod 700 "$work/user-runtime"
  "${as_user[@]}" mkdir -p "$user_data"
  # The build may lie in a folder closed to others (root's HOME): the user
  # runs a copy of the program with its module, its pictures and the leak
  # suppressions.
  e2e_dir=$(dirname "$(readlink -f "$0")")
  program="$work/program"
  mkdir "$program"
  cp -r "$lumarine" "$(dirname "$lumarine")"/{lumarine_media.so,resources} "$e2e_dir/lsan_suppressions.txt" "$program/"
  chmod -R a+rX "$program"
  xhost "+si:localuser:$user" >/dev/null
  umask_before=$(umask)
  umask 077
  HOME=$user_home start root
  root=$started_pid
  umask "$umask_before"
  wait_for_window $root NORMAL || fail "root's calculator shows no window"
  [[ $(stat -c '%U %a' "$user_data/Lumarine.lock") == "root 600" ]] || fail "root's lock: $(ls -l "$user_data")"
  lock_inode=$(stat -c %i "$user_data/Lumarine.lock")
  HOME=$user_home XDG_RUNTIME_DIR="$work/user-runtime" LSAN_OPTIONS=${LSAN_OPTIONS//"$e2e_dir"/"$program"} \
    lumarine="$program/$(basename "$lumarine")" start user "${as_user[@]}"
  second=$started_pid
  # A start that went on is ended at once: its quit on SIGTERM can wait on a box.
  fail_ending_it() {
    kill -KILL "$second" 2>/dev/null || true
    fail "$@"
  }
  refused "$second" "the user's start" fail_ending_it
  [[ $(stat -c %i "$user_data/Lumarine.lock") == "$lock_inode" ]] || fail "the lock was moved: $(ls -l "$user_data")"
  [[ ! -e $user_data/Lumarine.lock.bad ]] || fail "the lock was kept aside: $(ls -l "$user_data")"
  kill -TERM $root
  eventually 30 exited $root || fail "root's calculator ignored SIGTERM"
fi
echo "PASS"
