#!/usr/bin/env python3
"""A design that paints the whole frame, the sides beside the paper included, shows in the
emulators what our preview shows.

  whole_frame_peers_test.py FIXTURE

FIXTURE writes the design's .z80 (48K, 128K, +2A/+3) or disk (SAM Coupe) and our preview
of it. In Fuse, at least 99% of the border pixels of its window (24 lines above the paper,
both sides, 24 lines below; leaving out its tape icon and its last line) must match the
preview. In SimCoupe (sam-run.py, its whole raster) every border line of the preview, at
99.9%. Each
emulator is skipped where it is missing; exits 77 (skipped) when both are."""
import os, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import fuse_frame  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "preview"))
from compare_with_peers import compare_sam, compare_spectrum, peer_tools  # noqa: E402

FUSE_MODELS = {"48k": "48", "128k": "128", "plus2a": "plus2a"}
FUSE_AGREEMENT = 99.0
SAM_RUN = os.path.join(peer_tools(), "simcoupe", "sam-run.py")
SAM_BUILT = os.path.join(os.environ.get("TMPDIR") or "/tmp", "simcoupe-build", "built.stamp")
SAM_AGREEMENT = 99.9


def judge(label, same, total, least, failures):
    """Prints the share of a peer's border pixels the preview shows alike; below `least` it fails."""
    agreement = 100.0 * same / total
    print(f"{label}: {agreement:.2f}% of {total} border pixels as previewed")
    if agreement < least:
        failures.append(f"{label} ({agreement:.2f}%)")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    fixture = sys.argv[1]
    with_fuse = fuse_frame.available()
    with_sam = os.path.exists(SAM_RUN) and os.path.exists(SAM_BUILT)
    if not with_fuse and not with_sam:
        print("skipped: needs Fuse (fuse-emulator-sdl, xvfb, imagemagick, opense-basic) or SimCoupe built by sam-run.py")
        return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="qf-whole-frame-") as folder:
        if with_fuse:
            for model, machine in FUSE_MODELS.items():
                snapshot, ours = os.path.join(folder, model + ".z80"), os.path.join(folder, model + "-ours.png")
                subprocess.run([fixture, model, snapshot, ours], check=True)
                shown = os.path.join(folder, model + "-fuse.png")
                if not fuse_frame.frame(snapshot, machine, shown):
                    failures.append(f"{model}: Fuse shows no border effect")
                    continue
                judge(f"{model} in Fuse", *compare_spectrum(model, ours, shown), FUSE_AGREEMENT, failures)
        else:
            print("Fuse: skipped, not installed")
        if with_sam:
            disk, ours = os.path.join(folder, "sam.dsk"), os.path.join(folder, "sam-ours.png")
            subprocess.run([fixture, "sam", disk, ours], check=True)
            shot = os.path.join(folder, "sam-simcoupe.png")
            subprocess.run([sys.executable, SAM_RUN, disk, shot, "--view", "full"], check=True,
                           stderr=subprocess.DEVNULL)
            judge("sam in SimCoupe", *compare_sam(ours, shot), SAM_AGREEMENT, failures)
        else:
            print("SimCoupe: skipped, not built (sam-run.py --build-only)")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
