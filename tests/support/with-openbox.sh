#!/usr/bin/env bash
# Run on a virtual X display (xvfb-run): runs the command given once the
# openbox window manager manages the screen, and ends with its exit status.
set -u
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
# It maps and places windows only once it manages the screen.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "openbox did not start" >&2
    exit 94
fi
"$@"
