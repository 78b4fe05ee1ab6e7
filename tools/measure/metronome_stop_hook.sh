#!/bin/bash
# Stops a running Metrivo metronome through X input (a click on its icon):
#   metronome_stop_hook.sh
# The stop hook of a stop measurement (needs xdotool; DISPLAY set). See metronome_hook.sh for
# the panel coordinates.
set -eu
W=$(xdotool search --onlyvisible --name '^Metrivo$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$W")"
TOP=$((HEIGHT - 570)) # the menu bar's height
xdotool mousemove --window "$W" 618 $((TOP + 157)) click 1
