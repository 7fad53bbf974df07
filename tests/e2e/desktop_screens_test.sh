#!/bin/bash
# The calculator's window on the second of two screens side by side: moved
# there by its title bar, it stays there through the panels, a step up in
# size, a drag of its corner and the title bar's maximise, which the second
# screen's size bounds. It checks the window as the window system has it and
# waits on conditions only.
#
#   DESKTOP_SCREENS=1920x1080,1600x1000 with_desktop.sh NAME desktop_screens_test.sh LUMARINE
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"
lumarine=$1

IFS=, read -r first second <<<"$DESKTOP_SCREENS"
second_left=${first%x*}
second_width=${second%x*}
second_height=${second#*x}

# The whole frame lies on the second screen.
on_second() {
  ((x - left >= second_left && x + w + right <= second_left + second_width && y - top >= 0 &&
    y + h + bottom <= second_height))
}
# The largest layout the second screen holds: the frame reaches across it one way.
across_second() {
  ((w + left + right >= second_width - 2 || h + top + bottom >= second_height - 2))
}

step "the calculator opens on the first screen"
mkdir -p "$data"
printf '%s' '{"WScale":0.3,"WTape":false,"WStkFin":false}' >"$data/Settings.txt"
start_calculator
on_first() { ((x + w + right <= second_left)); }
settle_until on_first || fail "the opening: $(client)"

step "moved by its title bar to the second screen"
# shellcheck disable=SC2046 # the point is two words
drag_corner $(title_bar) $((second_left + 200 - x)) 100
settle_until on_second || fail "the window did not reach the second screen: $(client)"

for key in ctrl+t ctrl+m ctrl+plus; do
  step "$key: the window stays on the second screen"
  was_w=$w was_h=$h
  xdotool key $key
  grown() { ((w > was_w || h > was_h)) && on_second; }
  settle_until grown || fail "$key gave $(client)"
done

step "the bottom right corner dragged inward: smaller, the top left corner kept, on the second screen"
was="$x $y $w $h"
read -r was_x was_y was_w was_h <<<"$was"
# shellcheck disable=SC2046 # the point is two words
drag_corner $(bottom_right_corner) -120 -80
smaller_in_place() { ((w < was_w && x == was_x && y == was_y)) && on_second; }
settle_until smaller_in_place || fail "the drag from $was gave $(client)"

step "the title bar's maximise: the largest layout the second screen holds, on it"
maximise
largest_on_second() { ! maximised && on_second && across_second; }
settle_until largest_on_second || fail "maximise on the second screen gave $(client)"

step "Exit"
exit_calculator
echo "PASS"
