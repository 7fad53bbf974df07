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
source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"
lumarine=$1
screen_part=$2

step "the window appears and takes the keyboard"
start_calculator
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

step "a menu opened and escaped, then the + key as it looks released"
open_and_escape_file_menu
part_held_still "$work/plus_up.png" key $plus_key "${face[@]}" || fail "the + key does not hold still"

step "2 Return 3 +, the + typed with Shift let go before the key"
xdotool key 2 Return 3
xdotool keydown Shift_L keydown equal keyup Shift_L keyup equal
open_and_escape_file_menu
part_held_still "$work/lcd_typed.png" lcd "${face[@]}" || fail "the display does not hold still"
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

step "the frame's bottom right corner dragged 230 px to the right and 130 px down"
read -r left right top bottom <<<"$(frame_extents)"
drag_corner $((x + w + right - 1)) $((y + h + bottom - 1)) 230 130
dragged_layout() { ((w > 850)) && laid_out && on_screen; }
settle_until dragged_layout || fail "after the drag the window is not laid out for its scale: $(client)"
echo "   window $settled_geometry"

step "the title bar's maximise (a double click on it)"
maximise
largest_layout() { laid_out && on_screen && across; }
settle_until largest_layout || fail "maximise did not give the largest layout that fits: $(client)"
maximised && fail "the window stayed maximised"
echo "   window $settled_geometry"

step "the calculator switched off with its ON key, then Exit"
xdotool key q
exit_calculator

step "the stack kept in Memory.txt"
memory=$(cat "$data/Memory.txt" 2>/dev/null) || fail "no Memory.txt"
for level in '"Stk-X":5' '"Stk-Y":5'; do
  [[ $memory =~ $level[,}] ]] || fail "Memory.txt lacks $level: $memory"
done
echo "PASS"
