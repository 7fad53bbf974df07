#!/bin/bash
# The calculator on a real desktop, driven only as a person drives it: keys
# typed on the keyboard (the + typed with Shift let go before the key), a menu
# opened and escaped, the View shortcuts, a drag of the window frame, the title
# bar's maximise, the ON key and Exit. It checks what the person sees and
# keeps: the window's geometry as the window system has it, the display as
# pixels on the screen, and the stack in Memory.txt after Exit. It waits on
# conditions only.
#
#   with_desktop.sh NAME desktop_test.sh LUMARINE SCREEN_PART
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
screen_size() { xwininfo -root | awk '/^ +Width:/ {w = $NF} /^ +Height:/ {h = $NF} END {print w, h}'; }

# A part of the screen as a PNG file.
grab() { QT_QPA_PLATFORM=xcb "$screen_part" "$@" 2>>"$work/screen_part.log"; }

QT_QPA_PLATFORM=xcb "$lumarine" >"$work/lumarine.log" 2>&1 &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT

step "the window appears and takes the keyboard"
window=
main_window_shown() {
  window=$(xdotool search --onlyvisible --name '^KOV-LYN Lumarine$' 2>/dev/null | head -1)
  [[ -n $window ]]
}
eventually 30 main_window_shown || fail "no main window"
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]; }
eventually 10 is_active || fail "the main window is not active"
# A first start: scale 0.3, no panels, the face 720 x 420 under the menu bar.
opening_size() { read -r x y w h <<<"$(client)" && ((w == 720 && h > 420)); }
eventually 10 opening_size || fail "opening size $(client)"
menu_bar=$((h - 420))
face=("$x" $((y + menu_bar)) 720)
plus_key=31

# The menu is a window of its own beside the main window.
menus_open() { (($(xdotool search --onlyvisible --classname lumarine 2>/dev/null | wc -l) > 1)); }
menus_closed() { ! menus_open; }
# The File menu opened by a click on the menu bar, and escaped. The menu
# comes after everything typed before it: once it shows, that is done.
open_and_escape_file_menu() {
  xdotool mousemove $((x + 15)) $((y + menu_bar / 2)) click 1
  eventually 10 menus_open || fail "the File menu did not open"
  xdotool key Escape
  eventually 10 menus_closed || fail "the File menu did not close"
}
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

step "a menu opened and escaped, then the + key as it looks released"
open_and_escape_file_menu
settled_part_reads=0
eventually 10 settled_part "$work/plus_up.png" key $plus_key "${face[@]}" || fail "the + key does not hold still"

step "2 Return 3 +, the + typed with Shift let go before the key"
xdotool key 2 Return 3
xdotool keydown Shift_L keydown equal keyup Shift_L keyup equal
open_and_escape_file_menu
settled_part_reads=0
eventually 10 settled_part "$work/lcd_typed.png" lcd "${face[@]}" || fail "the display does not hold still"
plus_released() { grab "$work/plus_now.png" key $plus_key "${face[@]}" && cmp -s "$work/plus_now.png" "$work/plus_up.png"; }
eventually 10 plus_released || fail "the + key is still drawn pressed"

step "after the menu, 1 Return 4 + with plain key presses (the keypad's +) shows the same display"
xdotool key 1 Return 4 KP_Add
same_display() { grab "$work/lcd_now.png" lcd "${face[@]}" && cmp -s "$work/lcd_now.png" "$work/lcd_typed.png"; }
eventually 10 same_display || fail "the display after Shift-first + differs from the same display keyed plainly"

step "both panels shown, then the smallest size"
xdotool key ctrl+t ctrl+m ctrl+1
smallest_with_panels() { read -r x y w h <<<"$(client)" && ((w == 850 && h == 650 + menu_bar)); }
eventually 10 smallest_with_panels || fail "Minimum Size with both panels: $(client)"

# The layout of the window's inside at its scale: face W x H, tape 250 to its
# right, memory strip 300 below, and the menu bar on top.
laid_out() {
  local w=$1 h=$2
  local face_w=$((w - 250)) face_h=$((h - 300 - menu_bar))
  local expected_h=$((face_w * 1400 / 2400))
  ((face_h >= expected_h - 1 && face_h <= expected_h + 1))
}
# The frame lies on the screen, the title bar included.
on_screen() {
  local x=$1 y=$2 w=$3 h=$4 left right top bottom sw sh
  read -r left right top bottom <<<"$(frame_extents)"
  read -r sw sh <<<"$(screen_size)"
  ((x - left >= 0 && y - top >= 0 && x + w + right <= sw && y + h + bottom <= sh))
}
# Three reads in a row agree: the window system has stopped changing the window.
settled_geometry=
settled() {
  local now
  now=$(client)
  [[ $now == "$settled_geometry" ]] && ((++settled_reads >= 3)) && return 0
  [[ $now != "$settled_geometry" ]] && settled_reads=0
  settled_geometry=$now
  return 1
}

step "the frame's bottom right corner dragged 230 px to the right and 130 px down"
read -r left right top bottom <<<"$(frame_extents)"
corner_x=$((x + w + right - 1))
corner_y=$((y + h + bottom - 1))
xdotool mousemove $corner_x $corner_y mousedown 1
for dx in $(seq 10 10 230); do xdotool mousemove $((corner_x + dx)) $((corner_y + dx * 13 / 23)); done
xdotool mouseup 1
dragged_layout() {
  settled || return 1
  read -r x y w h <<<"$settled_geometry"
  ((w > 850)) && laid_out "$w" "$h" && on_screen "$x" "$y" "$w" "$h"
}
settled_reads=0
eventually 20 dragged_layout || fail "after the drag the window is not laid out for its scale: $(client)"
echo "   window $settled_geometry"

step "the title bar's maximise (a double click on it)"
read -r left right top bottom <<<"$(frame_extents)"
xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1
largest_layout() {
  settled || return 1
  read -r x y w h <<<"$settled_geometry"
  local sw sh
  read -r sw sh <<<"$(screen_size)"
  # The largest scale that fits: the frame reaches across the screen one way.
  laid_out "$w" "$h" && on_screen "$x" "$y" "$w" "$h" &&
    ((w + left + right >= sw - 2 || h + top + bottom >= sh - 2))
}
settled_reads=0
eventually 20 largest_layout || fail "maximise did not give the largest layout that fits: $(client)"
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED && fail "the window stayed maximised"
echo "   window $settled_geometry"

step "the calculator switched off with its ON key, then Exit"
xdotool key q
xdotool key ctrl+e
exited() { ! kill -0 $app 2>/dev/null; }
eventually 30 exited || fail "Exit did not quit the calculator"
status=0
wait $app || status=$?
((status == 0)) || fail "the calculator exited with status $status"

step "the stack kept in Memory.txt"
memory=$(cat "$data/Memory.txt" 2>/dev/null) || fail "no Memory.txt"
for level in '"Stk-X":5' '"Stk-Y":5'; do
  [[ $memory =~ $level[,}] ]] || fail "Memory.txt lacks $level: $memory"
done
echo "PASS"
