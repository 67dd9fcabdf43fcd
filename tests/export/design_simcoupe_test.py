#!/usr/bin/env python3
"""A SAM design whose disk file runs over eight tracks boots in SimCoupe and plays its frames.

  design_simcoupe_test.py FIXTURE

FIXTURE writes the disk of a thirteen-frame design at the lowest Org (its code reaches
near the interrupt table at $FE00) and our preview of each frame. SimCoupe boots the disk
(sam-run.py, in $QF_PEER_TOOLS/simcoupe, default the shared/tools beside this checkout) and its frame at 8 s
and at 10 s must each show one design frame as our preview does, border pixel for border
pixel, the second two frames (100 TV frames of 50-frame holds) after the first. Exits 77
(skipped) where sam-run.py is missing or SimCoupe is not built yet (it builds once, in
some minutes: sam-run.py --build-only)."""
import os, subprocess, sys, tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "preview"))
from compare_with_peers import compare_sam, peer_tools  # noqa: E402

TOOLS = peer_tools()
SAM_RUN = os.path.join(TOOLS, "simcoupe", "sam-run.py")
BUILT = os.path.join(os.environ.get("TMPDIR") or "/tmp", "simcoupe-build", "built.stamp")
AGREEMENT = 0.999  # SimCoupe and the preview agreed on every pixel when this was written


def shown_frame(shot, previews):
    """The design frame whose preview the shot agrees with, and how far it agrees."""
    best = max((compare_sam(png, shot), frame) for frame, png in enumerate(previews))
    (same, total), frame = best
    return frame, same / total


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not os.path.exists(SAM_RUN) or not os.path.exists(BUILT):
        print("skipped: needs sam-run.py and SimCoupe built by it")
        return 77
    with tempfile.TemporaryDirectory(prefix="qf-design-sam-") as folder:
        disk = os.path.join(folder, "design.dsk")
        said = subprocess.run([sys.argv[1], disk, os.path.join(folder, "ours-")], check=True,
                              capture_output=True, text=True).stdout.split()
        frames, length = int(said[0]), int(said[1])
        previews = [os.path.join(folder, f"ours-{frame}.png") for frame in range(frames)]
        seen = []
        for seconds in (8, 10):
            shot = os.path.join(folder, f"sam-{seconds}.png")
            subprocess.run([sys.executable, SAM_RUN, disk, shot, str(seconds)], check=True,
                           stderr=subprocess.DEVNULL)
            frame, agreement = shown_frame(shot, previews)
            print(f"{length} bytes of code; at {seconds} s SimCoupe shows frame {frame} "
                  f"({100 * agreement:.2f}% of border pixels as previewed)")
            if agreement < AGREEMENT:
                print("FAILED: SimCoupe's frame is none of the design's frames")
                return 1
            seen.append(frame)
    if seen[1] != (seen[0] + 2) % frames:
        print(f"FAILED: frame {seen[1]} two seconds after frame {seen[0]}, not {(seen[0] + 2) % frames}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
