#!/usr/bin/python3
"""song_onsets.py MAP ONSETS.csv [APP.log]: the onsets a click-timing run recorded against
the exact beat times of a tempo map (steady parts, ramps; quarter-note tempos): every onset from
the 3rd on measured from the 2nd, the largest deviation in samples, and beats missing. With the
program's --verbose log, also its "click frame=F" lines against the exact times (each must be
the exact time rounded to a frame) and the recorded onsets against those frames."""
import re
import math, sys

def beat_times(text):
    times, t = [], 0.0
    for line in text.splitlines():
        line = line.split('#')[0].split()
        if not line:
            continue
        if line[0].endswith(':'):
            line = line[1:]
        bars = int(line[0]); meter = '4/4'; i = 1
        if '/' in line[1]:
            meter = line[1]; i = 2
        n, d = (int(x) for x in meter.split('/'))
        tempo = line[i]
        scale = 4.0 / d * 60.0
        beats = bars * n
        if '-' in tempo:
            t1, t2 = (float(x) for x in tempo.split('-'))
            for x in range(beats):
                times.append(t + scale * beats / (t2 - t1) * math.log((t1 + (t2 - t1) * x / beats) / t1))
            t += scale * beats / (t2 - t1) * math.log(t2 / t1)
        else:
            for x in range(beats):
                times.append(t + x * scale / float(tempo))
            t += beats * scale / float(tempo)
    return times

rate = 48000
expected = beat_times(open(sys.argv[1]).read())
onsets = [float(l) for l in open(sys.argv[2]) if l.strip()]
if len(onsets) < 3:
    sys.exit("too few onsets")
# The capture cuts the first interval short: the 2nd onset (the song's 2nd beat) is the reference.
t0 = onsets[1] - expected[1]
devs, matched = [], set()
for x in onsets[2:]:
    rel = x - t0
    k = min(range(len(expected)), key=lambda j: abs(expected[j] - rel))
    matched.add(k)
    devs.append((rel - expected[k]) * rate)
missing = len(expected) - 2 - len(matched)
worst = max(abs(d) for d in devs)
print(f"onsets {len(onsets)} of {len(expected)} beats, missing {missing}, "
      f"max deviation {worst:.2f} samples")

if len(sys.argv) > 3:
    frames = [int(m.group(1)) for m in re.finditer(r'click frame=(\d+)', open(sys.argv[3]).read())]
    n = min(len(frames), len(expected))
    # The program's frames from its first click: the exact time rounded, or more than half a frame off.
    placed = max(abs((frames[k] - frames[0]) - expected[k] * rate) for k in range(n))
    print(f"program: {len(frames)} clicks logged, largest distance from the exact time {placed:.3f} frames")
    # Recorded onsets against the logged frames, both from their 2nd click.
    f0, o0 = frames[1], onsets[1] * rate
    worst_logged = max(abs((onsets[k] * rate - o0) - (frames[k] - f0)) for k in range(2, min(len(onsets), n)))
    print(f"recorded against logged frames: largest deviation {worst_logged:.2f} samples")
