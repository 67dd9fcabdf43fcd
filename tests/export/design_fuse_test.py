#!/usr/bin/env python3
"""A two-frame 48K design, exported as a tape and run in Fuse, shows both frames in turn.

  design_fuse_test.py FIXTURE

FIXTURE writes the design's tape: its top strip all red for 100 TV frames (2 s), then
green bands for 100. The tape's CODE block runs from a plain snapshot made here (the state
the tape's loader enters the routine in), and Fuse's window is grabbed for some seconds:
the top border must turn from red to green and back (or the other way round). Exits 77
(skipped) without Fuse, Xvfb, ImageMagick or the OpenSE ROM."""
import os, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fuse_frame  # noqa: E402
from snapshot_fuse_test import reference_48, tape_code  # noqa: E402

ORG = 40000
RED, GREEN = 2, 4
WATCH_SECONDS = 12


def shown_frame(png):
    """Which design frame the top border shows: RED, GREEN, or None while neither does."""
    colours = fuse_frame.top_colours(png)
    if RED in colours and GREEN not in colours:
        return RED
    if GREEN in colours and RED not in colours:
        return GREEN
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not fuse_frame.available():
        print("skipped: needs fuse-emulator-sdl, xvfb, imagemagick and opense-basic")
        return 77
    with tempfile.TemporaryDirectory(prefix="qf-design-fuse-") as folder:
        tape = os.path.join(folder, "design.tap")
        subprocess.run([sys.argv[1], tape], check=True)
        snapshot = os.path.join(folder, "design.sna")
        reference_48(tape_code(tape), ORG, snapshot)
        png = os.path.join(folder, "shot.png")
        seen = []
        with fuse_frame.Fuse(snapshot, "48") as fuse:
            time.sleep(2)
            restarts = 0
            deadline = time.monotonic() + WATCH_SECONDS
            while time.monotonic() < deadline:
                if fuse.quit_early() and restarts < 3:
                    restarts += 1
                    fuse.restart()
                    deadline = time.monotonic() + WATCH_SECONDS
                    time.sleep(2)
                    continue
                fuse.grab(png)
                frame = shown_frame(png)
                if frame is not None and (not seen or seen[-1] != frame):
                    seen.append(frame)
                if len(seen) >= 3:
                    break
                time.sleep(0.2)
            said = fuse.said()
    names = " -> ".join("red" if frame == RED else "green" for frame in seen)
    print(f"top border: {names or 'no design frame seen'}")
    if len(seen) < 3:
        print(f"FAILED: the two frames were not seen in turn; Fuse said: {said!r}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
