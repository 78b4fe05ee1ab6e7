#!/bin/bash
# Opens the Songs window of a freshly started Metrivo and plays its first song from the start,
# through X input only (Ctrl+L, then the space bar in the song list):
#   song_hook.sh BPM     (BPM is ignored: the song sets its tempos)
# Run by a click-timing measurement right after the program starts, with METRIVO_LIBRARY naming
# a library whose first song is the one to measure (needs xdotool; DISPLAY set).
set -eu
W=$(xdotool search --sync --onlyvisible --name '^Metrivo$' | head -1)
sleep 0.5
xdotool mousemove --window "$W" 300 300 click 1
xdotool key ctrl+l
S=$(xdotool search --sync --onlyvisible --name '^(Songs|Morceaux)$' | head -1)
sleep 0.5
xdotool windowfocus --sync "$S" 2>/dev/null || true
xdotool key space
