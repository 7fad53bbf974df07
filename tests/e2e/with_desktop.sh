#!/bin/bash
# Runs a command on a desktop of its own: an Xvfb server on a display number
# that the server picks itself (so tests side by side never share one), the
# openbox window manager, and a fresh HOME in a temporary folder. Everything
# started here is stopped by its process id when the command ends.
#
#   with_desktop.sh NAME COMMAND [ARGUMENT...]
# The command sees DISPLAY, HOME, DESKTOP_TMP (a scratch folder) and
# DESKTOP_XVFB_PID (the X server, for a test that ends it). NAME
# names the run's folder under ./desktop-failure, so that runs side by side
# never clear or fill each other's. DESKTOP_SCREEN sets the screen's size
# (WIDTHxHEIGHT, 1600x1000 when unset).
set -euo pipefail
failure_dir="desktop-failure/$1"
shift

for program in Xvfb openbox xdotool xwininfo xprop; do
  command -v $program >/dev/null || { echo "$program is missing: 'make deps' installs it"; exit 1; }
done

DESKTOP_TMP=$(mktemp -d "${TMPDIR:-/tmp}/lumarine-desktop.XXXXXX")
export DESKTOP_TMP
pids=()
# A failed run leaves its screenshots, logs and HOME in $failure_dir.
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if ((status != 0)); then
    rm -rf "$failure_dir"
    mkdir -p desktop-failure
    cp -r "$DESKTOP_TMP" "$failure_dir" && echo "kept in $PWD/$failure_dir"
  fi
  rm -rf "$DESKTOP_TMP"
}
trap cleanup EXIT

source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"

Xvfb -displayfd 3 -screen 0 "${DESKTOP_SCREEN:-1600x1000}x24" -nolisten tcp -noreset 3>"$DESKTOP_TMP/display" 2>"$DESKTOP_TMP/xvfb.log" &
export DESKTOP_XVFB_PID=$!
pids+=($!)
display_written() { [[ $(cat "$DESKTOP_TMP/display") == *[0-9]* ]]; }
eventually 30 display_written || { echo "Xvfb did not start"; cat "$DESKTOP_TMP/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$DESKTOP_TMP/display")"

export HOME="$DESKTOP_TMP/home"
export XDG_RUNTIME_DIR="$DESKTOP_TMP/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME QT_QPA_PLATFORM
# No session bus runs here: a leak of the D-Bus library's failed attempt to
# reach one is not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$(readlink -f "$0")")/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

openbox --sm-disable >"$DESKTOP_TMP/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
eventually 30 wm_running || { echo "openbox did not start"; cat "$DESKTOP_TMP/openbox.log"; exit 1; }

"$@"
