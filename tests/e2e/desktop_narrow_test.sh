#!/bin/bash
# The calculator with both panels on a screen narrower than its smallest
# window: whatever places the window (the opening, a View size, the title
# bar's maximise and the maximise again), its frame stands at the screen's
# left edge and below its top, so that the title bar, the File menu and the
# first key column can be reached. It waits on conditions only.
#
#   with_desktop.sh NAME desktop_narrow_test.sh LUMARINE
# The screen should be 800x600.
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"
lumarine=$1

mkdir -p "$data"
printf '%s' '{"WScale":1.0,"WTape":true,"WStkFin":true}' >"$data/Settings.txt"
start_calculator
at_the_left() { ((x - left == 0 && y - top >= 0 && w == 850)) && ! maximised; }

step "the opening"
settle_until at_the_left || fail "the opening: window $(client), frame $(frame_extents)"

# The window moved 100 px to the right by its title bar, off the screen's
# right edge, so that what places it next shows.
moved_right() {
  # shellcheck disable=SC2046 # the point is two words
  drag_corner $(title_bar) 100 0
  settle_until "((x - left >= 90))" || fail "the window did not move: window $(client), frame $(frame_extents)"
}

step "a View size"
moved_right
xdotool key ctrl+2
settle_until at_the_left || fail "Medium Size: window $(client), frame $(frame_extents)"

step "the title bar's maximise, twice"
for round in 1 2; do
  moved_right
  maximise
  settle_until at_the_left || fail "maximise $round: window $(client), frame $(frame_extents)"
done

step "Exit"
exit_calculator
echo "PASS"
