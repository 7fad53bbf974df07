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
source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"
lumarine=$1
screen_part=$2

# The whole frame as far from the left edge as from the right, and from the
# top as from the bottom, give or take the pixel that halving truncates.
centred() {
  local sw sh
  read -r sw sh <<<"$(screen_size)"
  local gap_left=$((x - left)) gap_right=$((sw - x - w - right))
  local gap_top=$((y - top)) gap_bottom=$((sh - y - h - bottom))
  ((gap_left - gap_right <= 1 && gap_right - gap_left <= 1 && gap_top - gap_bottom <= 1 && gap_bottom - gap_top <= 1))
}

step "a stored full scale with both panels opens as large as fits, centred, the frame on the screen"
mkdir -p "$data"
printf '%s' '{"WScale":1.0,"TRACE":true,"WTape":true,"WStkFin":true}' >"$data/Settings.txt"
start_calculator
opened() { on_screen && centred && across; }
settle_until opened || fail "the opening: window $(client), frame $(frame_extents), screen $(screen_size)"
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
part_held_still "$work/tape_newest.png" "${tape_list[@]}" || fail "the tape does not hold still"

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
right_edge=$((x + w))
bottom_edge=$((y + h))
drag_corner $((x - left)) $((y - top)) 200 100
# Smaller than before, laid out, and the bottom right corner where it was.
dragged_in() { ((w < 1450 && x + w == right_edge && y + h == bottom_edge)) && laid_out; }
settle_until dragged_in || fail "after the drag inward: $(client), the bottom right corner was $right_edge, $bottom_edge"
echo "   window $settled_geometry"

step "Exit"
exit_calculator
echo "PASS"
