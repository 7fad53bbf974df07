#!/bin/bash
# The calculator's window on a real desktop, sized only as a person sizes
# it: a stored full scale with both panels, the panels hidden and shown, the
# View sizes, the title bar's maximise twice, drags of the frame's corners
# and edges, far below the smallest size too, and the tape through a resize.
# It checks the window as the window system has it (its inside and its
# frame's extents) and the tape as pixels on the screen. It waits on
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

step "both panels hidden at full size: the face takes the room they left; the tape shown and hidden: the same window back"
is_window() { [[ "$x $y $w $h" == "$1" ]]; }
changed_from() { ! is_window "$1" && on_screen; }
xdotool key ctrl+t
settle_until "changed_from '$opening'" || fail "Ctrl+T did not hide the tape: $(client)"
memory_only="$x $y $w $h"
xdotool key ctrl+m
settle_until "changed_from '$memory_only' && across" ||
  fail "without its panels the face does not take the screen: $(client)"
full="$x $y $w $h"
xdotool key ctrl+t
settle_until "changed_from '$full'" || fail "Ctrl+T did not show the tape: $(client)"
xdotool key ctrl+t
settle_until "is_window '$full'" || fail "the tape shown and hidden gave $(client), not $full"
xdotool key ctrl+m
settle_until "changed_from '$full'" || fail "Ctrl+M did not show the memory panel: $(client)"
xdotool key ctrl+t
settle_until "is_window '$opening'" || fail "both panels back gave $(client), not the opening's $opening"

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

step "the right edge and the bottom edge dragged out and in: the window follows, the opposite edge stays"
xdotool key ctrl+2
settle_until medium || fail "Medium Size with both panels: $(client)"
for drag in "right_edge 230 0" "right_edge -200 0" "bottom_edge 0 100" "bottom_edge 0 -120"; do
  read -r edge by_x by_y <<<"$drag"
  before="$x $y $w $h"
  read -r was_x was_y was_w was_h <<<"$before"
  # shellcheck disable=SC2046 # the point is two words
  drag_corner $($edge) "$by_x" "$by_y"
  # The dragged side takes the dragged size (give or take the pixel the
  # scale's truncation drops), the other follows the face's proportions.
  followed() {
    local dragged=$((by_x ? w - was_w - by_x : h - was_h - by_y))
    ((x == was_x && y == was_y && dragged >= -1 && dragged <= 0)) && laid_out && on_screen
  }
  settle_until followed || fail "$edge by $by_x, $by_y from $before gave $(client)"
done

step "the bottom right corner dragged far below the smallest size, eight times: the smallest layout with both panels"
for round in $(seq 8); do
  xdotool key ctrl+2
  settle_until medium || fail "Medium Size with both panels: $(client)"
  was_x=$x was_y=$y
  # shellcheck disable=SC2046 # the point is two words
  drag_corner $(bottom_right_corner) -900 -700 $((17 + 3 * round))
  smallest_in_place() { smallest && ((x == was_x && y == was_y)) && laid_out; }
  settle_until smallest_in_place || fail "drag $round left $(client), not the smallest layout at $was_x, $was_y"
done

step "Exit"
exit_calculator
echo "PASS"
