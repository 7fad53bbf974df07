#!/bin/bash
# Drags of the calculator's frame as people make them, from Medium Size
# without panels: edges dragged out and in with the hand resting on the way,
# the button held; an edge pushed into the screen's border; an edge dragged
# far past the smallest size in many moves and in few; the four corners out
# and in; resizes from the keyboard through the window menu. The window
# follows the dragged edge and keeps the opposite edge or corner where it
# stood, to the pixel, and the face fills it to its last row and column. It
# checks the window as the window system has it and the screen's pixels, and
# waits on conditions only; the rests are the user's.
#
#   with_desktop.sh NAME desktop_drag_test.sh LUMARINE SCREEN_PART
# The screen should be 1920x1200.
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"
lumarine=$1
screen_part=$2
tape_width=0
memory_height=0

mkdir -p "$data"
printf '%s' '{"WScale":0.4,"WTape":false,"WStkFin":false}' >"$data/Settings.txt"
start_calculator
medium() { ((w == 960)) && on_screen; }
settle_until medium || fail "the opening at Medium Size: $(client)"
menu_bar=$((h - 560))

# Medium Size again, centred, before each drag; was_* is the window then.
from_medium() {
  xdotool key ctrl+1
  settle_until "((w == 600))" || fail "Minimum Size: $(client)"
  xdotool key ctrl+2
  settle_until medium || fail "Medium Size: $(client)"
  read -r was_x was_y was_w was_h <<<"$settled_geometry"
}
# The side dragged took the dragged size, give or take the pixel that the
# scale's truncation drops.
took() { (($1 >= -1 && $1 <= 0)); }
# While the button is held the window is the window system's: its frame
# follows the pointer at the grabbed edge or corner ($grabbed), and the
# calculator asks for no size of its own.
follows_the_pointer() {
  read -r x y w h <<<"$(client)"
  local want_x=$was_x want_y=$was_y want_w=$was_w want_h=$was_h
  case $grabbed in *left*) ((want_x += held_x, want_w -= held_x)) ;; *right*) ((want_w += held_x)) ;; esac
  case $grabbed in top*) ((want_y += held_y, want_h -= held_y)) ;; bottom*) ((want_h += held_y)) ;; esac
  [[ "$x $y $w $h" == "$want_x $want_y $want_w $want_h" ]]
}
# From Medium Size, the edge or corner $1 dragged by ($2, $3) in 20 moves,
# the hand resting on the way while the frame follows the pointer.
resting_drag() {
  from_medium
  grabbed=$1 held_check=follows_the_pointer
  # shellcheck disable=SC2046 # the point is two words
  drag_corner $($1) "$2" "$3" 20 0.6
  held_check=
}

step "edges dragged out and in, resting 0.6 s halfway and before letting go"
for drag in "right_edge 150 0" "right_edge -150 0" "bottom_edge 0 100" "bottom_edge 0 -100" \
  "left_edge -150 0" "left_edge 150 0"; do
  read -r edge by_x by_y <<<"$drag"
  resting_drag "$edge" "$by_x" "$by_y"
  followed() {
    case $edge in
    right_edge) ((x == was_x && y == was_y)) && took $((w - was_w - by_x)) ;;
    left_edge) ((x + w == was_x + was_w && y == was_y)) && took $((w - was_w + by_x)) ;;
    bottom_edge) ((x == was_x && y == was_y)) && took $((h - was_h - by_y)) ;;
    esac && laid_out && on_screen
  }
  settle_until followed || fail "$edge by $by_x, $by_y from $was_x $was_y $was_w $was_h gave $(client)"
done

step "the bottom edge pushed 400 px down into the screen's border: the largest layout below the top"
from_medium
# shellcheck disable=SC2046 # the point is two words
drag_corner $(bottom_edge) 0 400 20 0.6
at_the_border() {
  local sw sh
  read -r sw sh <<<"$(screen_size)"
  ((y == was_y && y + h + bottom >= sh - 2 && w > was_w)) && laid_out && on_screen
}
settle_until at_the_border || fail "pushed into the border from $was_x $was_y $was_w $was_h: $(client)"

step "the right edge dragged 700 px inward, far past the smallest size, in 40 moves and in 3"
for moves in 40 3; do
  from_medium
  # shellcheck disable=SC2046 # the point is two words
  drag_corner $(right_edge) -700 0 "$moves" 0.6
  smallest_in_place() { ((w == 600 && h == 350 + menu_bar && x == was_x && y == was_y)); }
  settle_until smallest_in_place || fail "$moves moves from $was_x $was_y $was_w $was_h: $(client)"
done

step "the four corners out and in: the opposite corner stays to the pixel"
for drag in "top_left_corner -300 -100" "top_left_corner 200 100" "top_right_corner 300 -100" \
  "top_right_corner -200 100" "bottom_left_corner -60 60" "bottom_left_corner 200 -100" \
  "bottom_right_corner 100 100" "bottom_right_corner -200 -100"; do
  read -r corner by_x by_y <<<"$drag"
  resting_drag "$corner" "$by_x" "$by_y"
  opposite_kept() {
    local right_kept=$((x + w == was_x + was_w)) bottom_kept=$((y + h == was_y + was_h))
    case $corner in
    top_left_corner) ((right_kept && bottom_kept)) ;;
    top_right_corner) ((x == was_x && bottom_kept)) ;;
    bottom_left_corner) ((right_kept && y == was_y)) ;;
    bottom_right_corner) ((x == was_x && y == was_y)) ;;
    esac && ((w != was_w)) && laid_out && on_screen
  }
  settle_until opposite_kept || fail "$corner by $by_x, $by_y from $was_x $was_y $was_w $was_h gave $(client)"
done

step "drags to sizes at which the frame and the keyboard are each cut short of a pixel: the face fills the window"
# The window's own background, where the face leaves it showing. The last
# row of the window and its last column below the menu bar are looked at
# once they hold still, drawn.
background=50,50,50
not_background() {
  local colour
  colour=$(grab colour "$@") && [[ -n $colour && $colour != "$background" ]]
}
for drag in "bottom_edge 0 77" "top_left_corner -91 -33" "bottom_edge 0 -53"; do
  read -r part by_x by_y <<<"$drag"
  from_medium
  # shellcheck disable=SC2046 # the point is two words
  drag_corner $($part) "$by_x" "$by_y" 20
  settle_until "((w != was_w)) && laid_out" || fail "$part by $by_x, $by_y from $was_x $was_y $was_w $was_h: $(client)"
  last_row=("$x" $((y + h - 1)) "$w" 1)
  last_column=($((x + w - 1)) $((y + menu_bar)) 1 $((h - menu_bar)))
  part_held_still "$work/last_row.png" rect "${last_row[@]}" && part_held_still "$work/last_column.png" rect "${last_column[@]}" ||
    fail "the window's edges do not hold still"
  not_background "${last_row[@]}" && not_background "${last_column[@]}" ||
    fail "$part by $by_x, $by_y: a band of the window's background below or beside the face of $x $y $w $h"
done

step "resizes from the keyboard: the window menu's Resize, six presses with rests, Return"
# How many windows the desktop shows: the window manager's menu is one more.
shown_windows() {
  local id count=0
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    if viewable "$id"; then count=$((count + 1)); fi
  done
  echo "$count"
}
for key in Right Left; do
  from_medium
  windows=$(shown_windows)
  menu_shown() { (($(shown_windows) > windows)); }
  menu_gone() { (($(shown_windows) == windows)); }
  xdotool key alt+space
  eventually 10 menu_shown || fail "Alt+Space showed no window menu"
  xdotool key z # Resi_ze
  eventually 10 menu_gone || fail "the window menu stays"
  last_w=$was_w
  for press in 1 2 3 4 5 6; do
    xdotool key "$key"
    sleep 0.6 # the user's rest
    # While the window manager holds the window the frame is its own: the
    # calculator asks for nothing, however long the hand rests, and the
    # width never goes back.
    settle_until true || fail "the frame does not hold still after press $press of $key: $(client)"
    case $key in
    Right) ((x == was_x)) ;;
    Left) ((x + w == was_x + was_w)) ;;
    esac && ((y == was_y && h == was_h && w >= last_w)) ||
      fail "press $press of $key from $was_x $was_y $was_w $was_h after a width of $last_w: $x $y $w $h"
    last_w=$w
  done
  ((last_w > was_w)) || fail "six presses of $key left the width at $last_w"
  xdotool key Return
  # The window manager may draw the last presses only now, on a busy machine;
  # the layout for a width can be a pixel narrower.
  let_go() {
    case $key in
    Right) ((x == was_x && y == was_y)) ;;
    Left) ((x + w == was_x + was_w && y == was_y)) ;;
    esac && ((w >= last_w - 1)) && laid_out && on_screen
  }
  settle_until let_go || fail "$key resized to a width of $last_w from $was_x $was_y $was_w $was_h gave $(client)"
done

step "Exit"
exit_calculator
echo "PASS"
