#!/bin/bash
# Runs a command on a desktop of its own: an Xvfb server on a display number
# that the server picks itself (so tests side by side never share one), the
# openbox window manager, and a fresh HOME in a temporary folder. Everything
# started here is stopped by its process id when the command ends.
#
#   with_desktop.sh NAME COMMAND [ARGUMENT...]
# The command sees DISPLAY, HOME, DESKTOP_TMP (a scratch folder) and
# DESKTOP_X_SERVER_PID (the X server, for a test that ends it). NAME
# names the run's folder under ./desktop-failure, so that runs side by side
# never clear or fill each other's. DESKTOP_SCREEN sets the screen's size
# (WIDTHxHEIGHT, 1600x1000 when unset). DESKTOP_SCREENS=WxH,WxH,... sets
# screens side by side instead, the outputs of Xorg's dummy driver: Qt sees
# one screen only on Xvfb, whose extra screens its RandR does not report.
set -euo pipefail
failure_dir="desktop-failure/$1"
shift

# The X server itself, not the wrapper that would want a console.
xorg=/usr/lib/xorg/Xorg
servers=Xvfb
[[ -z ${DESKTOP_SCREENS:-} ]] || servers="$xorg xrandr"
for program in $servers openbox xdotool xwininfo xprop; do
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

# Xorg's dummy driver with one output a screen, left to right: a mode for
# each size, at a refresh rate the driver takes. It takes no input device and
# no console of the machine's.
write_xorg_config() {
  local size width=0 height=0 modes=
  for size in "$@"; do
    local w=${size%x*} h=${size#*x}
    width=$((width + w))
    ((h > height)) && height=$h
    modes+="  Modeline \"$size\" $((30 * (w + 96) * (h + 9) / 1000000 + 1)) $w $((w + 32)) $((w + 64)) $((w + 96)) $h $((h + 3)) $((h + 6)) $((h + 9))"$'\n'
  done
  cat >"$DESKTOP_TMP/xorg.conf" <<CONFIG
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 512000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 1.0-2000.0
  VertRefresh 1.0-200.0
$modes
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $width $height
  EndSubSection
EndSection
CONFIG
}

# Each output of the dummy driver takes its screen's mode, right of the one
# before; the driver's first output has every mode, the others are given theirs.
arrange_outputs() {
  local output=0 left=0 size
  for size in "$@"; do
    xrandr | grep -q "^DUMMY$output " || { echo "Xorg's dummy driver has no output DUMMY$output"; exit 1; }
    ((output == 0)) || xrandr --addmode "DUMMY$output" "$size"
    xrandr --output "DUMMY$output" --mode "$size" --pos "${left}x0"
    left=$((left + ${size%x*}))
    output=$((output + 1))
  done
}

if [[ -n ${DESKTOP_SCREENS:-} ]]; then
  IFS=, read -ra screens <<<"$DESKTOP_SCREENS"
  write_xorg_config "${screens[@]}"
  "$xorg" -displayfd 3 -config "$DESKTOP_TMP/xorg.conf" -logfile "$DESKTOP_TMP/xorg.log" -nolisten tcp -noreset \
    -keeptty -novtswitch 3>"$DESKTOP_TMP/display" >"$DESKTOP_TMP/xorg.out" 2>&1 &
else
  Xvfb -displayfd 3 -screen 0 "${DESKTOP_SCREEN:-1600x1000}x24" -nolisten tcp -noreset 3>"$DESKTOP_TMP/display" \
    2>"$DESKTOP_TMP/xvfb.log" &
fi
export DESKTOP_X_SERVER_PID=$!
pids+=($!)
display_written() { [[ $(cat "$DESKTOP_TMP/display") == *[0-9]* ]]; }
eventually 30 display_written || { echo "the X server did not start"; cat "$DESKTOP_TMP"/x*.log; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$DESKTOP_TMP/display")"
[[ -z ${DESKTOP_SCREENS:-} ]] || arrange_outputs "${screens[@]}"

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
