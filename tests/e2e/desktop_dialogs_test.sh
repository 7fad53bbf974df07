#!/bin/bash
# The calculator's dialogs on a real desktop: the settings window (g ON) and
# an error box (1 ENTER 0 ÷), each minimised through the window manager as
# its title bar's minimise would. A dialog is transient for the main window,
# asks for no minimise or maximise button, and is hidden only together with
# the calculator; brought back, it shows and closes, and the keys typed then
# reach the calculator (the stack in Memory.txt after Exit). The error box
# has an empty title. It waits on conditions only.
#
# openbox offers its minimise on every framed window whatever the window asks
# for, so what is checked is what the program asks (the Motif hints) and what
# follows from the dialog being the main window's: the two hide together.
#
#   with_desktop.sh NAME desktop_dialogs_test.sh LUMARINE
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/desktop_lib.sh"
lumarine=$1

step "the window appears and takes the keyboard"
start_calculator

# A property of a window as xprop prints it after the "=".
property() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p'; }
# Normal or Iconic, as the window manager has set it.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

# The dialog that has taken the keyboard from the main window.
dialog=
dialog_active() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || return 1
  [[ $active != "$window" ]] && xprop -id "$active" WM_CLASS 2>/dev/null | grep -q lumarine || return 1
  dialog=$active
}

# The dialog belongs to the main window and asks for neither a minimise nor
# a maximise; the window manager offers no maximise for its fixed size.
check_dialog() {
  local transient_for hints flags functions
  transient_for=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
  [[ $transient_for == "$(printf '0x%x' "$window")" ]] ||
    fail "the dialog is transient for '$transient_for', not for the main window $(printf '0x%x' "$window")"
  [[ $(property "$dialog" _NET_WM_STATE) == *_NET_WM_STATE_MODAL* ]] || fail "the dialog is not modal"
  hints=$(property "$dialog" _MOTIF_WM_HINTS)
  IFS=', ' read -r flags functions _ <<<"$hints"
  # The functions are listed (flag 1) and neither minimise (8) nor maximise (16) is among them.
  ((flags & 1 && !(functions & 1) && !(functions & 24))) || fail "the dialog asks for minimise or maximise: $hints"
  [[ $(property "$dialog" _NET_WM_ALLOWED_ACTIONS) != *MAXIMIZE* ]] || fail "the dialog can be maximised"
}

# A minimise request from the window manager hides the dialog only together
# with the main window; bringing the calculator back brings the dialog back.
both_hidden() { [[ $(wm_state "$dialog") == Iconic && $(wm_state "$window") == Iconic ]]; }
both_back() { [[ $(wm_state "$window") == Normal ]] && viewable "$dialog"; }
minimise_and_restore() {
  xdotool windowminimize "$dialog"
  eventually 10 both_hidden ||
    fail "minimised, the dialog is $(wm_state "$dialog") and the main window $(wm_state "$window"): hidden alone"
  xdotool windowactivate "$window" 2>/dev/null || true
  eventually 10 both_back || fail "brought back, the dialog does not show: $(wm_state "$dialog")"
  eventually 10 is_active "$dialog" || fail "brought back, the dialog does not take the keyboard"
}

dialog_gone() { ! viewable "$dialog"; }
# The dialog closed with a key; the main window takes the keyboard again.
close_with() {
  xdotool key "$1"
  eventually 10 dialog_gone || fail "$1 did not close the dialog"
  eventually 10 is_active "$window" || fail "the main window did not take the keyboard back"
}

step "g ON opens the settings window"
xdotool key g q
settings_shown() {
  dialog=$(xdotool search --onlyvisible --name '^Calculator Settings$' 2>/dev/null | head -1)
  [[ -n $dialog ]]
}
eventually 10 settings_shown || fail "no settings window"
check_dialog
step "the settings window minimised, brought back and closed"
eventually 10 is_active "$dialog" || fail "the settings window does not take the keyboard"
minimise_and_restore
close_with Escape

step "1 ENTER 0 ÷ shows the error box, with an empty title"
xdotool key 1 Return 0 slash
eventually 10 dialog_active || fail "no error box"
title=$(property "$dialog" _NET_WM_NAME)
[[ $title =~ ^\"[[:space:]]*\"$ ]] || fail "the error box's title is $title"
check_dialog
step "the error box minimised, brought back and closed"
minimise_and_restore
close_with Return

step "4 ENTER 5 + reach the calculator, then Exit"
xdotool key 4 Return 5 KP_Add
exit_calculator
memory=$(cat "$data/Memory.txt" 2>/dev/null) || fail "no Memory.txt"
[[ $memory =~ \"Stk-X\":9[,}] ]] || fail "Memory.txt lacks \"Stk-X\":9: $memory"
echo "PASS"
