#!/usr/bin/python3
"""Stops a running Metrivo metronome a chosen time after a click's onset (a stop hook).

    metronome_stop_in_click.py APP_LOG DELAY_MS [--clicks N]

The program must run with --verbose: it prints 'click frame=F' when click F is heard. This
script reads those lines as they appear, learns the clicks' wall-clock phase from them (the
earliest line of each click, less its frame time, gives the stream's clock offset), and presses
the mouse on the metronome icon DELAY_MS after the onset of a coming click, through the XTest
extension (no process is started at the moment of the press, so the press lands within about
a millisecond of its target). The pointer is moved onto the icon beforehand with xdotool.

Where the stop really fell is in the program's own log ('stop playing_frame=P'); this script
only aims. It prints the press's CLOCK_MONOTONIC time in ns ('press_ns=...') on stderr, which
compares with the program's 'stop ... at_ns=' timings.
"""
import argparse
import ctypes
import os
import re
import subprocess
import sys
import time

ap = argparse.ArgumentParser()
ap.add_argument("log")
ap.add_argument("delay_ms", type=float)
ap.add_argument("--clicks", type=int, default=3, help="clicks to see appear before aiming")
ap.add_argument("--rate", type=int, default=48000)
a = ap.parse_args()

# The pointer onto the icon (see metronome_hook.sh for the panel's coordinates).
win = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Metrivo$"],
                     capture_output=True, text=True, check=True).stdout.split()[0]
geo = dict(l.split("=", 1) for l in subprocess.run(["xdotool", "getwindowgeometry", "--shell", win],
                                                   capture_output=True, text=True, check=True).stdout.split())
top = int(geo["HEIGHT"]) - 570
subprocess.run(["xdotool", "mousemove", "--window", win, "618", str(top + 157)], check=True)

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
dpy = x11.XOpenDisplay(None)
if not dpy:
    sys.exit("cannot open the display")

click_re = re.compile(rb"click frame=(-?\d+)")
seen = {}  # frame -> monotonic time its line was seen appearing
# Lines already written tell nothing about the phase: only lines seen appearing count.
with open(a.log, "rb") as f:
    pos = len(f.read())
deadline = time.monotonic() + 20
while len(seen) < a.clicks + 1:
    if time.monotonic() > deadline:
        sys.exit("no clicks reported in the log")
    with open(a.log, "rb") as f:
        f.seek(pos)
        data = f.read()
    done = data.rfind(b"\n") + 1  # whole lines only
    if done:
        pos += done
        now = time.monotonic()
        for m in click_re.finditer(data[:done]):
            seen.setdefault(int(m.group(1)), now)
    time.sleep(0.0003)

frames = sorted(seen)
period = (frames[-1] - frames[0]) / (len(frames) - 1)
offset = min(seen[f] - f / a.rate for f in frames)  # a line never comes before its click
next_frame = frames[-1] + period
while offset + next_frame / a.rate < time.monotonic() + 0.05:
    next_frame += period
target = offset + next_frame / a.rate + a.delay_ms / 1000.0
while time.monotonic() < target - 0.002:
    time.sleep(0.0005)
while time.monotonic() < target:
    pass
press = time.monotonic_ns()
xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
x11.XFlush(dpy)
print(f"stop hook: aimed {a.delay_ms} ms after frame {int(next_frame)} press_ns={press}", file=sys.stderr)
x11.XCloseDisplay(ctypes.c_void_p(dpy))
