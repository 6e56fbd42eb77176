#!/usr/bin/env bash
# Drives the program by the keyboard as a user would, on the X server that
# DISPLAY names (XTest keys from xdotool): for each case of a table it starts
# the program, types the case's values into their fields, presses Alt+C and
# Alt+O, types the report's path into the dialog and Return, and closes the
# program. With the first case it then saves over that report twice: once
# answering the question with Return ("No" has it: the file stays, the save
# dialog comes back and Escape leaves it), once
# over a read-only file with --read-only-box (no question, an error box that
# has no "Yes"; the file stays), where the program may not write it.
#   drive_by_keys.sh [--read-only-box] CASES OUTDIR PREFIX PROGRAM [ARGS...]
# OUTDIR is written as PREFIX + OUTDIR in the dialog (Z: for a Windows
# program under Wine, whose Z: drive is /). Exits non-zero on any failure.
set -euo pipefail
read_only_box=false
[ "$1" = --read-only-box ] && { read_only_box=true; shift; }
cases=$1 out=$2 prefix=$3
shift 3
title="Morvane for CFD codes \\(KVOR\\)"  # as xdotool reads it: a pattern

# The fields in the order Tab visits them from "Mach number", the first.
order=(mach tempTotal tTotal tempRef tRef reynolds lRef sRef alpha compute output xOverLRef yPlus growthRatio
       y1 cellCount stackHeight)
position() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
  case $1 in
    initialCellSize) echo 33 ;;
    maxRefinement) echo 34 ;;
    *) echo "drive_by_keys: no field $1" >&2; return 1 ;;
  esac
}

fail() { echo "drive_by_keys: $*" >&2; exit 1; }

# The shown windows whose title the pattern matches whole (a dialog and message boxes share "Save file").
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
wait_for() {  # TITLE COUNT: until that many are shown
  for _ in $(seq 200); do
    [ "$(windows_named "$1")" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "no window '$1' came up"
}
wait_gone() {
  for _ in $(seq 200); do
    [ "$(windows_named "$1")" -eq 0 ] && return 0
    sleep 0.05
  done
  fail "the window '$1' did not close"
}
focus_newest() {  # gives the keyboard to the newest window of that title, as a window manager would
  local w
  w=$(xdotool search --onlyvisible --name "^$1\$" | tail -n 1)
  xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
  sleep 0.2
}

program=
start() {
  "$@" >/dev/null 2>&1 &
  program=$!
  wait_for "$title" 1
  focus_newest "$title"
}
stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  wait_gone "$title"
}

# Alt+O, the path, Return: the dialog closes (waited for: a box that comes
# next shares its title).
save_as() {
  local dialog
  xdotool key alt+o
  wait_for "Save file" 1
  focus_newest "Save file"
  dialog=$(xdotool search --onlyvisible --name "^Save file\$" | tail -n 1)
  xdotool type --delay 5 -- "$1"
  xdotool key Return
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^Save file\$" 2>/dev/null | grep -qx "$dialog" || return 0
    sleep 0.05
  done
  fail "the save dialog did not close"
}

first=
while read -r name fields; do
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  [ -n "$first" ] || first=$name
  start "$@"
  at=0
  for f in $fields; do
    field=${f%%=*} value=${f#*=}
    [ "$f" = "$field" ] && value=
    to=$(position "$field")
    [ "$to" -ge "$at" ] || fail "$name: $field comes before the field typed last"
    for ((; at < to; ++at)); do xdotool key Tab; done
    if [ -n "$value" ]; then
      xdotool key ctrl+a
      xdotool type --delay 5 -- "$value"
    else
      xdotool key space  # a radio button
    fi
  done
  xdotool key alt+c
  save_as "$prefix$out/$name.out"
  for _ in $(seq 200); do [ -s "$out/$name.out" ] && [ "$(windows_named "Save file")" -eq 0 ] && break; sleep 0.05; done
  [ -s "$out/$name.out" ] || fail "$name: no report was written"
  stop
done <"$cases"

# Saving over an existing report asks first; Return answers "No", which goes
# back to the save dialog; Escape leaves that.
marker="a report the user keeps"
printf '%s' "$marker" >"$out/kept.out"
start "$@"
save_as "$prefix$out/kept.out"
wait_for "Save file" 1
sleep 0.3
focus_newest "Save file"
xdotool key Return
sleep 0.5
[ "$(windows_named "Save file")" -eq 1 ] || fail "No did not go back to the save dialog"
focus_newest "Save file"
xdotool key Escape
wait_gone "Save file"
[ "$(cat "$out/kept.out")" = "$marker" ] || fail "the question's Return replaced the report"

# A read-only file: an error box, which "Alt+Y" does not answer, and the file as it was.
if $read_only_box; then
chmod a-w "$out/kept.out"
save_as "$prefix$out/kept.out"
wait_for "Save file" 1
sleep 0.3
focus_newest "Save file"
xdotool key alt+y
sleep 0.5
[ "$(windows_named "Save file")" -eq 1 ] || fail "a read-only file gave no error box (or a question)"
xdotool key Return
wait_gone "Save file"
[ "$(cat "$out/kept.out")" = "$marker" ] || fail "the read-only report was changed"
chmod u+w "$out/kept.out"
fi
stop
echo "drove $(grep -cv '^\(#\|$\)' "$cases") cases, the question and the error box"
