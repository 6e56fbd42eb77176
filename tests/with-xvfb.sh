#!/usr/bin/env bash
# Runs a command under a virtual X server of its own, with a temporary HOME so
# that the toolkit's settings of whoever runs the tests stay untouched.
set -u
scratch=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$scratch/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$scratch/display" ] || { echo "with-xvfb: no X server came up" >&2; exit 1; }
mkdir "$scratch/home"
DISPLAY=":$(head -n1 "$scratch/display")" HOME="$scratch/home" "$@"
