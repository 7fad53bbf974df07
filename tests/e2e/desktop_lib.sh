# shellcheck shell=bash
# Shared by the desktop scripts, which wait on conditions, never a fixed time.
# A script sets `lumarine` (the program) before it starts the calculator.

work=${DESKTOP_TMP:?run under with_desktop.sh}         # the run's scratch folder: every *.log there shows on a failure
data="$HOME/.local/share/KOVSoftware/KOV-LYN Lumarine" # the calculator's data folder

# Runs a command every 50 ms until it succeeds, for at most $1 seconds.
eventually() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

step() { echo "-- $*"; }

# Ends the script as failed, with every log of the run.
fail() {
  echo "FAIL: $*"
  local log
  for log in "$work"/*.log; do
    [[ -e $log ]] || continue
    echo "--- $(basename "$log")"
    cat "$log"
  done
  exit 1
}

is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
exited() { ! kill -0 "$1" 2>/dev/null; }
# The exit status of a process of this script that has ended, in $status.
exit_status() {
  status=0
  wait "$1" || status=$?
}

# Starts the calculator and waits until its main window shows and takes the
# keyboard: the process is $app, the window $window, the output in
# lumarine.log. Left running at the end, the calculator is stopped and waited
# for, so that it has saved its files before its HOME goes. The window has $1
# seconds (30 when not given) to show: a start that reads a large tape in the
# sanitizer build, beside other desktops, wants more.
start_calculator() {
  QT_QPA_PLATFORM=xcb "$lumarine" >"$work/lumarine.log" 2>&1 &
  app=$!
  trap 'kill $app 2>/dev/null && wait $app 2>/dev/null || true' EXIT
  window=
  eventually "${1:-30}" main_window_shown || fail "no main window"
  eventually 10 is_active "$window" || fail "the main window is not active"
}

main_window_shown() {
  window=$(xdotool search --onlyvisible --name '^KOV-LYN Lumarine$' 2>/dev/null | head -1)
  [[ -n $window ]]
}

# File > Exit by its shortcut: the calculator ends with status 0.
exit_calculator() {
  xdotool key ctrl+e
  eventually 30 exited "$app" || fail "Exit did not quit the calculator"
  exit_status "$app"
  ((status == 0)) || fail "the calculator exited with status $status"
}

# The main window as the window system has it: the left, top, width and
# height of its inside (menu bar and content), and its frame's extents.
client() {
  xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
         /^ +Width:/ {w = $NF} /^ +Height:/ {h = $NF} END {print x, y, w, h}'
}
frame_extents() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ','; }
screen_size() { xwininfo -root | awk '/^ +Width:/ {w = $NF} /^ +Height:/ {h = $NF} END {print w, h}'; }
maximised() { xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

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
# Waits until the window holds still with a geometry for which the
# condition (a command line) holds; x, y, w and h are then that geometry, and left,
# right, top and bottom the frame's extents.
settle_until() {
  settled_geometry=
  eventually 20 settled_with "$1"
}
settled_with() {
  settled && read -r x y w h <<<"$settled_geometry" && read -r left right top bottom <<<"$(frame_extents)" && eval "$1"
}
# The whole frame lies on the screen, to the pixel.
on_screen() {
  local sw sh
  read -r sw sh <<<"$(screen_size)"
  ((x - left >= 0 && y - top >= 0 && x + w + right <= sw && y + h + bottom <= sh))
}
# The largest layout that fits: the frame reaches across the screen one way.
across() {
  local sw sh
  read -r sw sh <<<"$(screen_size)"
  ((w + left + right >= sw - 2 || h + top + bottom >= sh - 2))
}
# The layout of the inside at its scale: face W x H, the tape 250 to its
# right and the memory strip 300 below (a script without the panels sets
# tape_width and memory_height to 0), and the menu bar ($menu_bar high) on top.
laid_out() {
  local face_w=$((w - ${tape_width:-250})) face_h=$((h - ${memory_height:-300} - menu_bar))
  local expected_h=$((face_w * 1400 / 2400))
  ((face_h >= expected_h - 1 && face_h <= expected_h + 1))
}
# A double click on the middle of the title bar.
maximise() { xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1; }
# A drag from ($1, $2) by ($3, $4) pixels, in $5 moves (20 when not given):
# of a corner or an edge of the frame, or of the title bar. With a sixth
# argument, the hand rests that many seconds halfway and before letting go,
# the button held, as people rest while they drag; where the script sets
# held_check, that condition must then come to hold, the pointer having moved
# by held_x, held_y.
drag_corner() {
  local from_x=$1 from_y=$2 by_x=$3 by_y=$4 moves=${5:-20} rest=${6:-} i
  xdotool mousemove "$from_x" "$from_y" mousedown 1
  for i in $(seq "$moves"); do
    held_x=$((by_x * i / moves)) held_y=$((by_y * i / moves))
    xdotool mousemove $((from_x + held_x)) $((from_y + held_y))
    if [[ -n $rest ]] && ((i == moves / 2 || i == moves)); then
      sleep "$rest"
      [[ -z ${held_check:-} ]] || eventually 20 "$held_check" || fail "held at $held_x, $held_y: $(client)"
    fi
  done
  xdotool mouseup 1
}
# Points on the frame of the window as last settled, for drag_corner.
right_edge() { echo $((x + w + right - 1)) $((y + h / 2)); }
left_edge() { echo $((x - left)) $((y + h / 2)); }
bottom_edge() { echo $((x + w / 2)) $((y + h + bottom - 1)); }
top_left_corner() { echo $((x - left)) $((y - top)); }
top_right_corner() { echo $((x + w + right - 1)) $((y - top)); }
bottom_left_corner() { echo $((x - left)) $((y + h + bottom - 1)); }
bottom_right_corner() { echo $((x + w + right - 1)) $((y + h + bottom - 1)); }
title_bar() { echo $((x + w / 2)) $((y - top / 2)); }

# A part of the screen as a PNG file, or its one colour ($screen_part is the
# grabbing tool; its usage says how).
grab() { QT_QPA_PLATFORM=xcb "$screen_part" "$@" 2>>"$work/screen_part.log"; }
# Waits until three grabs of a part of the screen in a row agree: the part
# holds still, and the file (first argument) holds it.
part_held_still() {
  settled_part_reads=0
  eventually 20 settled_part "$@"
}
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
