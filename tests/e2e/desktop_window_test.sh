#!/bin/bash
# The calculator's window on a real desktop, sized only as a person sizes
# it: a stored full scale with both panels, the View sizes, the title bar's
# maximise twice, a drag of the frame's corner, and the tape through a
# resize. It checks the window as the window system has it (its inside and
# its frame's extents) and the tape as pixels on the screen. It waits on
# conditions only.
#
#   with_desktop.sh NAME desktop_window_test.sh LUMARINE SCREEN_PART
# The screen should be one on which the full face with both panels does not
# fit, its height deciding (1920x1200).
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
lumarine=$1
screen_part=$2
work=$DESKTOP_TMP
data="$HOME/.local/share/KOVSoftware/KOV-LYN Lumarine"

fail() {
  echo "FAIL: $*"
  echo "--- lumarine's output"
  cat "$work/lumarine.log" 2>/dev/null || true
  exit 1
}
step() { echo "-- $*"; }

# The main window as the window system has it: the left, top, width and
# height of its inside (menu bar and content), and its frame's extents.
client() {
  xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
         /^ +Width:/ {w = $NF} /^ +Height:/ {h = $NF} END {print x, y, w, h}'
}
frame_extents() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ','; }
read -r sw sh <<<"$(xwininfo -root | awk '/^ +Width:/ {w = $NF} /^ +Height:/ {h = $NF} END {print w, h}')"

# A part of the screen as a PNG file.
grab() { QT_QPA_PLATFORM=xcb "$screen_part" "$@" 2>>"$work/screen_part.log"; }

# The window system has not changed the window for half a second, longer
# than the calculator waits for the window system's own changes to end
# before it answers them (so a drag that follows is taken as the user's).
# The geometry read last is in $settled_geometry.
settled_geometry=
settled_since=0
settled() {
  local now time=${EPOCHREALTIME/./}
  now=$(client)
  if [[ $now != "$settled_geometry" ]]; then
    settled_geometry=$now
    settled_since=$time
    return 1
  fi
  ((time - settled_since >= 500000))
}
# Waits until the window holds still with a geometry for which the test
# named holds; x, y, w and h are then that geometry.
settle_until() {
  local test=$1
  settled_geometry=
  ready() { settled && read -r x y w h <<<"$settled_geometry" && "$test"; }
  eventually 20 ready
}
# The whole frame lies on the screen, to the pixel.
on_screen() {
  read -r left right top bottom <<<"$(frame_extents)"
  ((x - left >= 0 && y - top >= 0 && x + w + right <= sw && y + h + bottom <= sh))
}
# As far from the left edge as from the right, and from the top as from the
# bottom, give or take the pixel that halving truncates.
centred() {
  local gap_left=$((x - left)) gap_right=$((sw - x - w - right))
  local gap_top=$((y - top)) gap_bottom=$((sh - y - h - bottom))
  ((gap_left - gap_right <= 1 && gap_right - gap_left <= 1 && gap_top - gap_bottom <= 1 && gap_bottom - gap_top <= 1))
}
# The largest layout that fits: the frame reaches across the screen one way.
across() { ((w + left + right >= sw - 2 || h + top + bottom >= sh - 2)); }
# The layout of the inside at its scale: face W x H, the tape 250 to its
# right, the memory strip 300 below, and the menu bar on top.
laid_out() {
  local face_w=$((w - 250)) face_h=$((h - 300 - menu_bar))
  local expected_h=$((face_w * 1400 / 2400))
  ((face_h >= expected_h - 1 && face_h <= expected_h + 1))
}
maximised() { xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED; }
# A double click on the middle of the title bar.
maximise() {
  read -r left right top bottom <<<"$(frame_extents)"
  xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1
}

mkdir -p "$data"
printf '%s' '{"WScale":1.0,"TRACE":true,"WTape":true,"WStkFin":true}' >"$data/Settings.txt"
QT_QPA_PLATFORM=xcb "$lumarine" >"$work/lumarine.log" 2>&1 &
app=$!
# Killed, the calculator still saves its files: it is waited for before its HOME goes.
trap 'kill $app 2>/dev/null && wait $app 2>/dev/null || true' EXIT

step "a stored full scale with both panels opens as large as fits, centred, the frame on the screen"
window=
main_window_shown() {
  window=$(xdotool search --onlyvisible --name '^KOV-LYN Lumarine$' 2>/dev/null | head -1)
  [[ -n $window ]]
}
eventually 30 main_window_shown || fail "no main window"
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]; }
eventually 10 is_active || fail "the main window is not active"
opened() { on_screen && centred && across; }
settle_until opened || fail "the opening: window $(client), frame $(frame_extents), screen $sw x $sh"
opening="$x $y $w $h"
echo "   window $opening"

step "the smallest size: the menu bar's height, and the opening was laid out for its scale"
xdotool key ctrl+1
smallest() { ((w == 850 && h > 650)); }
settle_until smallest || fail "Minimum Size with both panels: $(client)"
menu_bar=$((h - 650))
read -r x y w h <<<"$opening"
laid_out || fail "the opening $opening is not laid out for its scale"

step "twenty 1 + printed on the tape, which shows the newest line"
read -r x y w h <<<"$settled_geometry"
# The tape's list: the tape beside the 600-wide face, the list 20 below its top, 240 x 280.
tape_list=(rect $((x + 605)) $((y + menu_bar + 20)) 240 280)
for _ in $(seq 20); do xdotool key 1 KP_Add; done
# Three grabs in a row agree with the one kept in the file: the part holds
# still. The file holds the latest grab that differed.
settled_part() {
  local file=$1
  shift
  grab "$work/part_now.png" "$@" || return 1
  if cmp -s "$work/part_now.png" "$file"; then
    ((++settled_part_reads >= 3))
  else
    settled_part_reads=0
    cp "$work/part_now.png" "$file"
    return 1
  fi
}
settled_part_reads=0
eventually 20 settled_part "$work/tape_newest.png" "${tape_list[@]}" || fail "the tape does not hold still"

step "the medium size, then the smallest again: the tape still shows its newest line"
xdotool key ctrl+2
medium() { ((w == 1210)); }
settle_until medium || fail "Medium Size with both panels: $(client)"
xdotool key ctrl+1
settle_until smallest || fail "Minimum Size with both panels: $(client)"
newest_shown() { grab "$work/tape_now.png" "${tape_list[@]}" && cmp -s "$work/tape_now.png" "$work/tape_newest.png"; }
eventually 10 newest_shown || fail "the tape no longer shows its newest line (see tape_now.png and tape_newest.png)"

step "the large size, then the title bar's maximise: the opening's layout"
xdotool key ctrl+3
large() { ((w == 1450)) && on_screen && centred; }
settle_until large || fail "Large Size with both panels: $(client)"
before_maximise="$x $y $w $h"
maximise
as_opened() { [[ "$x $y $w $h" == "$opening" ]] && ! maximised; }
settle_until as_opened || fail "maximise gave $(client), not the opening's $opening"

step "the title bar's maximise again: back to the size and place before"
maximise
as_before() { [[ "$x $y $w $h" == "$before_maximise" ]] && ! maximised; }
settle_until as_before || fail "the second maximise gave $(client), not $before_maximise"

step "the frame's top left corner dragged 200 px right and 100 px down"
read -r left right top bottom <<<"$(frame_extents)"
corner_x=$((x - left))
corner_y=$((y - top))
right_edge=$((x + w))
bottom_edge=$((y + h))
xdotool mousemove $corner_x $corner_y mousedown 1
for dx in $(seq 10 10 200); do xdotool mousemove $((corner_x + dx)) $((corner_y + dx / 2)); done
xdotool mouseup 1
# Smaller than before, laid out, and the bottom right corner where it was.
dragged_in() { ((w < 1450 && x + w == right_edge && y + h == bottom_edge)) && laid_out; }
settle_until dragged_in || fail "after the drag inward: $(client), the bottom right corner was $right_edge, $bottom_edge"
echo "   window $settled_geometry"

step "Exit"
xdotool key ctrl+e
exited() { ! kill -0 $app 2>/dev/null; }
eventually 30 exited || fail "Exit did not quit the calculator"
status=0
wait $app || status=$?
((status == 0)) || fail "the calculator exited with status $status"
echo "PASS"
