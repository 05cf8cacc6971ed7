#!/usr/bin/env bash
# Run on a virtual X display under openbox (xvfb-run with-openbox.sh): starts
# velmora, with the folder given as its home, then closes two nested dialogs
# at once from the keyboard, the number of times given for each pair: saving
# over a list there answers the replace question with Yes, and Print Fret
# Outline is left by Escape in Page Setup. After each round the keyboard has
# to come back to the main window by itself, which the next round's shortcut
# then has to reach; ends with Ctrl+Q and velmora's own exit status. Every
# wait is bounded.
set -u
velmora=$1
home=$2
rounds=$3

velmora_pid=""
trap 'kill -9 $velmora_pid 2>/dev/null' EXIT

# Without a Documents folder the save dialog opens in the home folder, on the
# name it proposes.
list="$home/Fret Calc.html"
HOME=$home "$velmora" &
velmora_pid=$!

# The id of a viewable window titled $1 other than $2, within 10 seconds.
viewable_window() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -v "^$2$" | head -n 1 | grep . &&
            return
        sleep 0.05
    done
}

# Whether the window $1 has the keyboard within 5 seconds.
has_keyboard() {
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return
        sleep 0.05
    done
    false
}

# Whether no window titled $1 is viewable within 10 seconds.
gone() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    false
}

# Whether the list is saved over the earlier one within 10 seconds.
saved() {
    for _ in $(seq 200); do
        grep -q "Fret" "$list" 2>/dev/null && return 0
        sleep 0.05
    done
    false
}

# Ends the script with status $1, saying $2.
fail() {
    echo "$2" >&2
    exit "$1"
}

main=$(viewable_window '^Velmora$' none)
[ -n "$main" ] || fail 90 "the Velmora window did not appear"
has_keyboard "$main" || fail 93 "the Velmora window did not get the keyboard"
# A table to save: the scale-length field takes the focus first, Tab leads
# to the frets field.
xdotool type --delay 40 "25.5"
xdotool key Tab
xdotool type --delay 40 "24"

for round in $(seq "$rounds"); do
    echo "an earlier list" >"$list"
    xdotool key ctrl+s
    dialog=$(viewable_window '^Save As$' none)
    [ -n "$dialog" ] || fail 92 "save round $round: Ctrl+S opened no save dialog"
    has_keyboard "$dialog" || fail 93 "save round $round: the save dialog did not get the keyboard"
    xdotool key Return
    question=$(viewable_window '^Save As$' "$dialog")
    [ -n "$question" ] || fail 95 "save round $round: no question whether to replace the list"
    has_keyboard "$question" || fail 93 "save round $round: the question did not get the keyboard"
    xdotool key y
    gone '^Save As$' || fail 97 "save round $round: the dialogs stayed"
    has_keyboard "$main" || fail 98 "save round $round: the keyboard did not come back"
    saved || fail 99 "save round $round: the list was not saved over the earlier one"
done

for round in $(seq "$rounds"); do
    xdotool key ctrl+p
    outline=$(viewable_window '^Print Fret Outline$' none)
    [ -n "$outline" ] || fail 92 "print round $round: Ctrl+P opened no Print Fret Outline"
    has_keyboard "$outline" || fail 93 "print round $round: Print Fret Outline did not get the keyboard"
    # Return prints, which starts with the page setup.
    xdotool key Return
    setup=$(viewable_window '^Page Setup$' none)
    [ -n "$setup" ] || fail 95 "print round $round: Return opened no Page Setup"
    has_keyboard "$setup" || fail 93 "print round $round: Page Setup did not get the keyboard"
    xdotool key Escape
    gone '^Page Setup$|^Print Fret Outline$' || fail 97 "print round $round: the dialogs stayed"
    has_keyboard "$main" || fail 98 "print round $round: the keyboard did not come back"
done

xdotool key ctrl+q
for _ in $(seq 100); do
    kill -0 "$velmora_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$velmora_pid" 2>/dev/null && fail 91 "velmora did not quit on Ctrl+Q"
wait "$velmora_pid"
