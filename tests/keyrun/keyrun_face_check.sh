#!/bin/sh
# keyrun --face from the shell: each case runs physical keys through the face
# and needs every expected line in the output.
keyrun="$1"
status=0

check() { # name, options and keys, then "--", then the expected lines
  name="$1"; shift
  args=""
  while [ "$1" != "--" ]; do args="$args $1"; shift; done
  shift
  out=$("$keyrun" --face $args) || { echo "FAIL $name: keyrun failed"; status=1; return; }
  for line in "$@"; do
    printf '%s\n' "$out" | grep -qxF "$line" || { echo "FAIL $name: missing [$line]"; printf '%s\n' "$out"; status=1; }
  done
}

check "f 2 then 12 ENTER" --set bSpeak=true 42 2 1 2 36 -- \
  'display " 12.00     "' 'spoken "F functions"' 'spoken "Set Fix format to 2 decimals"' 'spoken "Enter"' \
  'prefix "36"' 'sequence ""' 'sound 0'
check "STO divide pending" --set bSpeak=true 44 10 -- \
  'prefix "44|10"' 'sequence "STO÷_"' 'spoken "Store"' 'spoken "Divide"'
check "RCL g pending" 45 43 -- 'prefix "45|43"' 'sequence "RCL G _"'
check "GTO collects" 43 33 1 2 -- 'prefix "43|33"' 'sequence "GTO 12_"'
check "program lines" --prg --set bSpeak=true 42 31 44 48 11 43 33 1 2 3 35 -- \
  'prg 001 "44|48|11"' 'prg 002 "43|33|123"' 'prg 003 "35"' 'spoken "Program mode"' 'spoken "ON"'
check "algebraic program keeps its parentheses" --prg --set bALG=true \
  42 31 43 44 2 40 3 43 45 20 43 44 4 30 1 43 45 36 44 3 42 31 31 -- \
  'prg 001 "43|44"' 'prg 005 "43|45"' 'reg 3 15'
check "g backspace stores 35 with bDelDigit" --prg --set bDelDigit=true 42 31 43 30 -- \
  'prg 001 "35"'
check "g 9 shows memory while held" 43 9 -- 'drawn " P-999 r-20"' 'display " 0.00      "' 'sound 1'
check "off ignores keys" --set bSpeak=true 41 5 41 -- \
  'display " 0.00      "' 'spoken "OFF"' 'spoken "ON"'
check "ON switches off" 41 -- 'action "menus off"'
check "f ON and g ON" 42 41 43 41 -- 'action "help"' 'action "settings"' 'prefix ""'
check "quit" --set bOnKeyQuit=true --set bSpeak=true 41 -- 'action "quit"' 'spoken "Exit"'
exit $status
