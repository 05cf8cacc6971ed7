# shellcheck shell=bash
# Sourced by the driver scripts that run under a window manager: starts
# openbox on the display and waits, bounded, until it manages the screen,
# which it has to before windows are mapped and placed. Openbox and the
# process whose id the script puts in velmora_pid end with the script; when
# openbox does not start, the script ends with status 94.
openbox >/dev/null 2>&1 &
wm=$!
velmora_pid=""
trap 'kill -9 $velmora_pid $wm 2>/dev/null' EXIT

for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "openbox did not start" >&2
    exit 94
fi
