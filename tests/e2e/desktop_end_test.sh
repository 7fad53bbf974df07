#!/bin/bash
# The calculator ended by its desktop while it runs, as a logout or a lost
# display ends it: one SIGTERM during the save that Exit started (a logout
# right after Exit), and the X server going away under it. Both keep what
# the person did, as Exit keeps it. It waits on conditions only.
#
#   with_desktop.sh NAME desktop_end_test.sh LUMARINE
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"
lumarine=$1

# The main window's File menu opened by a click on its menu bar and escaped.
# The menu comes after everything typed before it: once it shows, that is done.
menus_open() { (($(xdotool search --onlyvisible --classname lumarine 2>/dev/null | wc -l) > 1)); }
menus_closed() { ! menus_open; }
keys_handled() {
  read -r x y w h <<<"$(client)"
  xdotool mousemove $((x + 15)) $((y + 8)) click 1
  eventually 10 menus_open || fail "the File menu did not open"
  xdotool key Escape
  eventually 10 menus_closed || fail "the File menu did not close"
}
ends_with() { tail -c ${#2} "$1" | cmp -s - <(printf '%s' "$2"); }

step "one SIGTERM during Exit's save of a tape of 200 MiB: the quit goes on and saves it whole"
mkdir -p "$data"
printf '%s' '{"TRACE":true,"WTape":true}' >"$data/Settings.txt"
# yes ends by the broken pipe once head has its lines
(set +o pipefail && yes $'[ + ] =\t 1.00\r' | head -n 14000000 >"$data/PaperData.txt")
start_calculator 120
xdotool key 4 Return 5 KP_Add
keys_handled
xdotool key ctrl+e
# The quit writes Memory.txt, then the tape: the signal comes while the tape is saved.
memory_saved() { [[ -e $data/Memory.txt ]]; }
eventually 30 memory_saved || fail "Exit did not save Memory.txt"
kill -TERM $app
eventually 60 exited $app || fail "the calculator did not end"
exit_status $app
((status == 0)) || fail "the calculator exited with status $status"
sum_line=$'[ + ] =\t 9.00\r\n'
ends_with "$data/PaperData.txt" "$sum_line" || fail "the tape's new line is not in PaperData.txt: $(tail -c 64 "$data/PaperData.txt" | od -c)"
(($(stat -c %s "$data/PaperData.txt") > 200000000)) || fail "PaperData.txt lost its lines"

step "the X server ends under a calculator keyed 8642 Return: it saves as at Exit"
rm -rf "$data"
mkdir -p "$data"
printf '%s' '{"TRACE":true}' >"$data/Settings.txt"
start_calculator
xdotool key 8 6 4 2 Return
keys_handled
kill -TERM "$DESKTOP_X_SERVER_PID"
eventually 60 exited $app || fail "the calculator did not end with its display"
exit_status $app
echo "   the calculator ended with status $status"
memory=$(cat "$data/Memory.txt" 2>/dev/null) || fail "no Memory.txt"
for level in '"Stk-X":8642' '"Stk-Y":8642'; do
  [[ $memory =~ $level[,}] ]] || fail "Memory.txt lacks $level: $memory"
done
grep -q '"KEQU":"' "$data/Settings.txt" || fail "Settings.txt was not saved: $(cat "$data/Settings.txt")"
[[ -e $data/PaperData.txt ]] || fail "PaperData.txt was not saved"
flock --nonblock "$data/Lumarine.lock" true || fail "the folder is still locked"
echo "PASS"
