#!/bin/bash
# Sets the tempo of a freshly started Metrivo and starts its metronome, through X input only:
#   metronome_hook.sh BPM
# Run by a click-timing measurement right after the program starts (needs xdotool; DISPLAY set).
# The music panel is 680 x 570 below the menu bar; the tempo field is at (600, 96) and the
# metronome icon at (584, 122) in panel coordinates.
set -eu
BPM=${1:?bpm}
W=$(xdotool search --sync --onlyvisible --name '^Metrivo$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$W")"
TOP=$((HEIGHT - 570)) # the menu bar's height
at() { xdotool mousemove --window "$W" "$1" $((TOP + $2)); }
sleep 0.5
at 620 107 && xdotool click 1
xdotool key --delay 30 ctrl+a BackSpace
xdotool type --delay 30 "$BPM"
# Return clears the focus; the keyboard poll sees keys held for at least one 200 ms tick.
xdotool keydown Return && sleep 0.3 && xdotool keyup Return
at 618 157 && xdotool click 1
