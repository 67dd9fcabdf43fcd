#!/usr/bin/env python3
"""Each snapshot quillframe writes shows, in Fuse, the same border as the tape of the same design, and the border the preview shows.

  snapshot_fuse_test.py QUILLFRAME

For each Spectrum model the design's tape is written and its CODE block taken out; a plain
snapshot written here by hand (the code at Org, the stack below it, PC at Org: the state the
tape's loader enters the routine in) gives the reference frame. Every snapshot format of the
same design must then show the same border pixels in Fuse. On the 48K, 128K and +2A/+3, `quillframe preview` of the same design,
and of its snapshot without the keypress exit, must show at least 99% of the border pixels of Fuse's window (leaving out Fuse's tape icon and
its last line, as compare_with_peers.py does; Fuse 1.6 draws the Pentagon's changes on its own
4 T grid and is no reference for it). Exits 77 (skipped) without Fuse, Xvfb, ImageMagick or the
OpenSE ROM."""
import os, struct, subprocess, sys, tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fuse_frame  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "preview"))
import compare_with_peers  # noqa: E402

ORG = 40000
MODELS = {"48k": ("48", ["z80", "sna", "szx"]), "128k": ("128", ["z80", "szx"]),
          "pentagon": ("pentagon", ["z80", "sna", "szx"]), "plus2a": ("plus2a", ["z80", "szx"])}
PREVIEWED = ("48k", "128k", "plus2a")
PREVIEW_AGREEMENT = 99.0


def border_file(shift):
    """A design with all six slots in diagonal bands, so a misplaced row or column shows."""
    palette = bytes([0, 1, 2, 4, 6, 5])
    cells = bytes((column // 4 + row // 3 + shift) % 6 for column in range(48) for row in range(24))
    return palette + cells


def tape_code(path):
    data, blocks, at = open(path, "rb").read(), [], 0
    while at + 2 <= len(data):
        length = struct.unpack_from("<H", data, at)[0]
        blocks.append(data[at + 2:at + 2 + length])
        at += 2 + length
    return blocks[-1][1:-1]


def banks_with(code, org):
    banks = {bank: bytearray(16384) for bank in range(8)}
    for offset, byte in enumerate(code):
        address = org + offset
        banks[{1: 5, 2: 2, 3: 0}[address >> 14]][address & 0x3FFF] = byte
    return banks


def reference_48(code, org, path):
    """A 48K .sna: RETN pops PC from the stack just below Org."""
    banks = banks_with(code, org)
    sp = org - 2
    banks[2][sp - 0x8000:sp - 0x8000 + 2] = struct.pack("<H", org)
    header = bytearray(27)
    header[0] = 0x3F
    struct.pack_into("<H", header, 15, 0x5C3A)
    struct.pack_into("<H", header, 23, sp)
    header[25], header[26] = 1, 0
    open(path, "wb").write(bytes(header) + bytes(banks[5] + banks[2] + banks[0]))


def reference_128(code, org, path):
    """A version 3 .z80 of a 128K (hardware 4) with bank 0 at $C000 and the 48 BASIC ROM."""
    banks = banks_with(code, org)
    header = bytearray(30)
    struct.pack_into("<H", header, 8, org - 2)
    header[10], header[29] = 0x3F, 1
    struct.pack_into("<H", header, 23, 0x5C3A)
    extra = bytearray(54)
    struct.pack_into("<H", extra, 0, org)
    extra[2], extra[3] = 4, 0x10
    extra[29] = extra[30] = 0xFF  # both halves of the first 16K are ROM
    pages = b"".join(struct.pack("<HB", 0xFFFF, 3 + bank) + bytes(banks[bank]) for bank in range(8))
    open(path, "wb").write(bytes(header) + struct.pack("<H", 54) + bytes(extra) + pages)


def reference_plus2a(code, org, path):
    """A version 3 .z80 of a +2A (hardware 13) whose header also holds $1FFD: 4 pages ROM 3, the
    48 BASIC, with bit 4 of $7FFD, in the normal map with bank 0 at $C000."""
    banks = banks_with(code, org)
    header = bytearray(30)
    struct.pack_into("<H", header, 8, org - 2)
    header[10], header[29] = 0x3F, 1
    struct.pack_into("<H", header, 23, 0x5C3A)
    extra = bytearray(55)
    struct.pack_into("<H", extra, 0, org)
    extra[2], extra[3] = 13, 0x10
    extra[29] = extra[30] = 0xFF
    extra[54] = 0x04
    pages = b"".join(struct.pack("<HB", 0xFFFF, 3 + bank) + bytes(banks[bank]) for bank in range(8))
    open(path, "wb").write(bytes(header) + struct.pack("<H", 55) + bytes(extra) + pages)


def preview_agreement(quillframe, design, model, fuse_png, folder):
    """The share of Fuse's border pixels that `quillframe preview` shows alike."""
    ours = os.path.join(folder, model + "-preview.png")
    subprocess.run([quillframe, "preview", *design, "-o", ours], check=True, stdout=subprocess.DEVNULL)
    same, total = compare_with_peers.compare_spectrum(model, ours, fuse_png)
    return 100.0 * same / total


def reference_pentagon(code, org, path):
    """A 128K .sna, which Fuse opens as a Pentagon: banks 5, 2 and 0, PC, the paging port,
    then the other banks. (Fuse starts a hand-made Pentagon .z80 whose T-state counter is
    left at zero a few T-states later in the frame.)"""
    banks = banks_with(code, org)
    header = bytearray(27)
    header[0] = 0x3F
    struct.pack_into("<H", header, 15, 0x5C3A)
    struct.pack_into("<H", header, 23, org - 2)
    header[25] = 1
    rest = b"".join(bytes(banks[bank]) for bank in (1, 3, 4, 6, 7))
    open(path, "wb").write(bytes(header) + bytes(banks[5]) + bytes(banks[2]) + bytes(banks[0])
                           + struct.pack("<HBB", org, 0x10, 0) + rest)


def pixels(png):
    return subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def border_differences(first, second):
    """Pixels outside the 256x192 paper (at 32,24 in the 320x240 window) that differ."""
    a, b = pixels(first), pixels(second)
    count = 0
    for y in range(240):
        for x in range(320):
            if 32 <= x < 288 and 24 <= y < 216:
                continue
            at = 3 * (y * 320 + x)
            count += a[at:at + 3] != b[at:at + 3]
    return count


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not fuse_frame.available():
        print("skipped: needs fuse-emulator-sdl, xvfb, imagemagick and opense-basic")
        return 77
    quillframe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="qf-snap-fuse-") as folder:
        top, bottom = os.path.join(folder, "top.bdr"), os.path.join(folder, "bottom.bdr")
        open(top, "wb").write(border_file(0))
        open(bottom, "wb").write(border_file(3))
        for model, (machine, formats) in MODELS.items():
            design = ["--model", model, "--org", str(ORG), "--top", top, "--bottom", bottom]
            tape = os.path.join(folder, model + ".tap")
            subprocess.run([quillframe, "tap", *design, "-o", tape], check=True, stdout=subprocess.DEVNULL)
            code = tape_code(tape)
            reference = os.path.join(folder, model + "-reference." + ("sna" if model in ("48k", "pentagon") else "z80"))
            {"48k": reference_48, "128k": reference_128, "pentagon": reference_pentagon,
             "plus2a": reference_plus2a}[model](code, ORG, reference)
            expected = os.path.join(folder, model + "-reference.png")
            if not fuse_frame.frame(reference, machine, expected):
                failures.append(f"{model}: the tape's code shows no border effect in Fuse")
                continue
            if model in PREVIEWED:
                agreement = preview_agreement(quillframe, design, model, expected, folder)
                print(f"{model} preview: {agreement:.2f}% of Fuse's border pixels agree")
                if agreement < PREVIEW_AGREEMENT:
                    failures.append(f"{model} preview ({agreement:.2f}%)")
            for extension in formats:
                snapshot = os.path.join(folder, model + "." + extension)
                subprocess.run([quillframe, "snap", *design, "-o", snapshot], check=True, stdout=subprocess.DEVNULL)
                shown = os.path.join(folder, model + "-" + extension + ".png")
                seen = fuse_frame.frame(snapshot, machine, shown)
                differing = border_differences(expected, shown) if seen else -1
                print(f"{model} .{extension}: {'effect seen' if seen else 'no effect'}, "
                      f"{max(differing, 0)} border pixels differ from the tape's")
                if differing != 0:
                    failures.append(f"{model} .{extension}")
        # Without the keypress exit the routine reaches its HALT at another
        # phase of the frame, which moves the top strip's writes within their
        # border cells: the preview must still show what Fuse shows.
        for model in PREVIEWED:
            machine = MODELS[model][0]
            design = ["--model", model, "--org", "50000", "--no-exit", "--top", top, "--bottom", bottom]
            snapshot = os.path.join(folder, model + "-no-exit.z80")
            subprocess.run([quillframe, "snap", *design, "-o", snapshot], check=True, stdout=subprocess.DEVNULL)
            shown = os.path.join(folder, model + "-no-exit.png")
            if not fuse_frame.frame(snapshot, machine, shown):
                failures.append(f"{model} --no-exit: no border effect in Fuse")
                continue
            agreement = preview_agreement(quillframe, design, model, shown, folder)
            print(f"{model} preview, no keypress exit: {agreement:.2f}% of Fuse's border pixels agree")
            if agreement < PREVIEW_AGREEMENT:
                failures.append(f"{model} preview, no keypress exit ({agreement:.2f}%)")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
