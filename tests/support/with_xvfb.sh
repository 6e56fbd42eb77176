#!/usr/bin/env bash
# Runs a command under a virtual X server of its own, with a temporary HOME so
# that the toolkit's settings of whoever runs the tests stay untouched.
#   MORVANE_TEST_SCREEN  the screen's size (default 1280x1024)
#   MORVANE_TEST_WM      a window manager to run first (openbox), as on a desktop
#   MORVANE_TEST_XFT_DPI the Xft.dpi resource, set with xrdb as desktops set it
set -u
scratch=$(mktemp -d)
wm=
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
Xvfb -displayfd 3 -screen 0 "${MORVANE_TEST_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$scratch/display" \
  2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$scratch/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$scratch/display" ] || { echo "with_xvfb: no X server came up" >&2; exit 1; }
mkdir "$scratch/home"
export DISPLAY=":$(head -n1 "$scratch/display")" HOME="$scratch/home"
if [ -n "${MORVANE_TEST_XFT_DPI:-}" ]; then
  echo "Xft.dpi: $MORVANE_TEST_XFT_DPI" | xrdb -merge -nocpp ||
    { echo "with_xvfb: xrdb did not set Xft.dpi" >&2; exit 1; }
fi
if [ -n "${MORVANE_TEST_WM:-}" ]; then
  "$MORVANE_TEST_WM" >"$scratch/wm.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do  # up once it names itself on the root window
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "with_xvfb: $MORVANE_TEST_WM did not come up" >&2; cat "$scratch/wm.log" >&2; exit 1; }
fi
"$@"
