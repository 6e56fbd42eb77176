#!/usr/bin/env bash
# Drives the program by the keyboard as a user would, on the X server that
# DISPLAY names (XTest keys from xdotool): for each case of a table it starts
# the program, types the case's values into their fields, presses Alt+C and
# Alt+O, types the report's path into the dialog and Return, and closes the
# program. Then it saves under paths of over 300, 4,000 and 32,000
# characters (the last pasted: saved on Linux, refused with a box under
# Wine), and over the
# first case's report twice: once
# answering the question with Return ("No" has it: the file stays, the save
# dialog comes back and Escape leaves it), once
# over a read-only file with --read-only-box (no question, an error box that
# has no "Yes"; the file stays), where the program may not write it.
#   drive_by_keys.sh [--read-only-box] TAB_ORDER CASES OUTDIR PREFIX PROGRAM [ARGS...]
# TAB_ORDER is tools/tab_order of the Linux build, which names the widgets.
# OUTDIR is written as PREFIX + OUTDIR in the dialog (Z: for a Windows
# program under Wine, whose Z: drive is /). Exits non-zero on any failure.
set -euo pipefail
read_only_box=false
[ "$1" = --read-only-box ] && { read_only_box=true; shift; }
tab_order=$1 cases=$2 out=$3 prefix=$4
shift 4
title="Morvane for CFD codes \\(KVOR\\)"  # as xdotool reads it: a pattern

# The widgets in the order Tab gives them the keyboard from "Mach number",
# the first, by name, as the window itself gives them (tools/tab_order, run
# on this display: the Linux build's window; the Windows build lays out the
# same one).
mapfile -t order < <("$tab_order")
[ "${#order[@]}" -gt 0 ] || { echo "drive_by_keys: $tab_order gave no Tab order" >&2; exit 1; }
position() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo "drive_by_keys: no widget $1 in the Tab order" >&2
  return 1
}

fail() { echo "drive_by_keys: $*" >&2; exit 1; }

# Every wait is for an event (a window shown, gone, given the keyboard, a
# file written), looked for every 50 ms within a bound generous enough for a
# busy machine: 3000 looks, two and a half minutes at the least.
patience=3000
until_true() {  # DESCRIPTION COMMAND...: until the command succeeds
  local what=$1
  shift
  for _ in $(seq "$patience"); do
    "$@" && return 0
    sleep 0.05
  done
  fail "$what"
}

# The shown windows whose title the pattern matches whole (a dialog and message boxes share "Save file").
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
newest_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1; }
at_least() { [ "$(windows_named "$1")" -ge "$2" ]; }
none_named() { [ "$(windows_named "$1")" -eq 0 ]; }
not_shown() { ! xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | grep -qx "$1"; }
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
wait_for() { until_true "no window '$1' came up" at_least "$1" "$2"; }  # TITLE COUNT: until that many are shown
wait_gone() { until_true "the window '$1' did not close" none_named "$1"; }
focus_newest() {  # gives the keyboard to the newest window of that title, as a window manager would
  local w
  w=$(newest_named "$1")
  xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
  until_true "the window '$1' did not take the keyboard" has_keyboard "$w"
}
# After a key that closes the box with this id: it is gone, and the one
# window of the title left is another (the save dialog back).
box_answered() { not_shown "$1" "Save file" && [ "$(windows_named "Save file")" -eq 1 ]; }
wait_answered() { until_true "the box did not close, or the save dialog did not come back" box_answered "$1"; }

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
  until_true "the save dialog did not close" not_shown "$dialog" "Save file"
}
report_written() { [ -s "$1" ] && none_named "Save file"; }

first=
while read -r name fields; do
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  [ -n "$first" ] || first=$name
  start "$@"
  at=0
  for f in $fields; do
    field=${f%%=*} value=${f#*=}
    # a radio button is named by the value it stores, "tempGiven=0": pressed, not typed into
    position "$f" >/dev/null 2>&1 && field=$f value=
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
  until_true "$name: no report was written" report_written "$out/$name.out"
  stop
done <"$cases"

# A path past Windows' old limit of 260 characters: saved, and the program
# goes on (it ended there once, its stack overwritten by the path).
long=$out/$(printf 'l%.0s' {1..100})/$(printf 'o%.0s' {1..100})/$(printf 'n%.0s' {1..100})
mkdir -p "$long"
start "$@"
save_as "$prefix$long/long.out"
until_true "no report was written under a path of ${#long} characters" report_written "$long/long.out"
kill -0 "$program" 2>/dev/null || fail "the program ended after saving under a path of ${#long} characters"
stop

# A path of 4,000 characters, past the 2,047 at which the toolkit's dialog
# cut it on Windows (the report then went to a name in the middle of it):
# saved under exactly that path, and nowhere else.
longer=$out/longer
while [ $(( ${#longer} + 201 )) -lt 3990 ]; do longer=$longer/$(printf 'p%.0s' {1..200}); done
mkdir -p "$longer"
start "$@"
save_as "$prefix$longer/longer.out"
until_true "no report was written under a path of ${#longer} characters" report_written "$longer/longer.out"
[ "$(find "$out/longer" -type f | wc -l)" -eq 1 ] || fail "a report went to another name than the path typed"
# On Windows the next dialog would open in that folder, whose paths the
# toolkit's dialog cannot hold: a box says so, and it opens in Documents.
if [ -n "$prefix" ]; then
  xdotool key alt+o
  wait_for "Save file" 1
  focus_newest "Save file"
  box=$(newest_named "Save file")
  xdotool key Return  # the box's OK (in the dialog, Return would save and close it)
  wait_answered "$box"
  focus_newest "Save file"
  xdotool key Escape  # the dialog, in Documents
  wait_gone "Save file"
  kill -0 "$program" 2>/dev/null || fail "the program ended opening the dialog after the long folder"
fi
stop

# A path of 32,000 characters, near the system's limit on Windows (32,767),
# pasted into the dialog as a user pastes one (xclip holds it on the
# clipboard). On Linux the save reaches it part by part and saves it there,
# past the 4,096 bytes a single call takes; under Wine, whose calls reach a
# Linux path only within those 4,096 bytes, it is refused with a box and the
# keys work after. Never a file at another name.
longest=$out/longest
while [ $(( ${#longest} + 201 )) -lt 32000 ]; do longest=$longest/$(printf 'q%.0s' {1..200}); done
mkdir -p "$longest"
typed="$prefix$longest/longest.out"
printf '%s' "$typed" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
clipboard=$!
on_clipboard() { [ "$(xclip -o -selection clipboard 2>/dev/null | wc -c)" -eq "${#typed}" ]; }
until_true "xclip did not take the clipboard" on_clipboard
start "$@"
xdotool key alt+o
wait_for "Save file" 1
focus_newest "Save file"
dialog=$(newest_named "Save file")
xdotool key ctrl+v Return
until_true "the save dialog did not close after the path of ${#typed} characters" not_shown "$dialog" "Save file"
kill "$clipboard" 2>/dev/null || true
files_under_longest() { find "$out/longest" -type f -size +0; }
if [ -z "$prefix" ]; then
  saved_exactly() { [ "$(files_under_longest)" = "$longest/longest.out" ] && none_named "Save file"; }
  until_true "no report was written at exactly the path of ${#typed} characters" saved_exactly
else
  wait_for "Save file" 1  # the refusal's box
  focus_newest "Save file"
  xdotool key Return
  wait_gone "Save file"
  [ -z "$(find "$out/longest" -type f)" ] || fail "a report was written under the path of ${#typed} characters Wine cannot reach"
  save_as "$prefix$out/after-longest.out"
  until_true "no report after the longest path: the keys no longer reach the window" report_written "$out/after-longest.out"
fi
stop

# Saving over an existing report asks first; Return answers "No", which goes
# back to the save dialog; Escape leaves that.
marker="a report the user keeps"
printf '%s' "$marker" >"$out/kept.out"
start "$@"
save_as "$prefix$out/kept.out"
wait_for "Save file" 1
focus_newest "Save file"
question=$(newest_named "Save file")
xdotool key Return
wait_answered "$question"  # "No": the save dialog again
focus_newest "Save file"
xdotool key Escape
wait_gone "Save file"
[ "$(cat "$out/kept.out")" = "$marker" ] || fail "the question's Return replaced the report"

# A read-only file: an error box, which "Alt+Y" does not answer, and the file as it was.
if $read_only_box; then
chmod a-w "$out/kept.out"
save_as "$prefix$out/kept.out"
wait_for "Save file" 1
focus_newest "Save file"
box=$(newest_named "Save file")
xdotool key alt+y  # no "Yes" in an error box: it stays
[ "$(windows_named "Save file")" -eq 1 ] && ! not_shown "$box" "Save file" ||
  fail "a read-only file gave no error box (or a question)"
xdotool key Return
wait_gone "Save file"
[ "$(cat "$out/kept.out")" = "$marker" ] || fail "the read-only report was changed"
chmod u+w "$out/kept.out"
fi
stop

# A name in a folder that is not there: a box says so beside the dialog,
# which stays up for another name; nothing is written.
start "$@"
xdotool key alt+o
wait_for "Save file" 1
focus_newest "Save file"
xdotool type --delay 5 -- "$prefix$out/nowhere/r.out"
xdotool key Return
wait_for "Save file" 2
focus_newest "Save file"
box=$(newest_named "Save file")
xdotool key Return  # the box's OK
wait_answered "$box"
focus_newest "Save file"
xdotool key Escape
wait_gone "Save file"
[ ! -e "$out/nowhere" ] || fail "a folder that was not there was made"
stop

# On Windows (a drive prefix): names Windows keeps for devices (with
# trailing dots and spaces too), a colon and a forbidden character, typed
# alone in the dialog's folder and as a whole path, are each refused with an
# error box, and the main window's keys work after it (Alt+O opens the
# dialog). ("a:b.out" would be drive A's b.out: the box says A: is not there.)
if [ -n "$prefix" ]; then
  start "$@"
  for name in CON aux.out COM1 NUL 'nul. ' 'CONIN$' 'conout$.txt' 'report:old.out' 'why?.out' "$prefix$out/PRN.out" "$prefix$out/LPT1"; do
    save_as "$name"
    wait_for "Save file" 1
    [ "$(windows_named "Save file")" -eq 1 ] || fail "$name: no error box"
    focus_newest "Save file"
    xdotool key Return
    wait_gone "Save file"
  done
  save_as "$prefix$out/after-devices.out"
  until_true "no report after the device names: the keys no longer reach the window" report_written "$out/after-devices.out"
  stop
fi
echo "drove $(grep -cv '^\(#\|$\)' "$cases") cases, the question and the error box"
