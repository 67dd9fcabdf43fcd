#!/usr/bin/env python3
"""compare_with_peers.py -- how far `quillframe preview` agrees with the emulators.

  compare_with_peers.py [--quillframe build/quillframe] [--models 48k,128k,pentagon,sam]
                        [--keep DIR]

Paints a few border pictures with several colours on every row, previews each with
`quillframe preview` and runs the same routine in a peer emulator:
  48k, 128k, pentagon: Fuse, through fuse-run.py (the routine's bytes at Org 40000, the
      320x240 window: 32 pixels of side border, 24 lines above and below the paper);
  sam: SimCoupe, through sam-run.py, booting the disk `quillframe dsk` writes (its whole
      raster, two pixels a T-state and every scan line twice).
Then it compares every border pixel both frames show and prints, per model, the share
that agree. Spectrum pixels are compared as colour numbers 0 to 7 (Fuse's levels are its
own); SAM pixels exactly, as 0xRRGGBB.

The peers' runners are found in $QF_PEER_TOOLS (default the shared/tools beside this checkout). Fuse 1.6
draws Pentagon border changes on its 4 T grid, so the Pentagon figure is shown but is
not a measure of the Pentagon's own rule.
"""
import argparse
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib

SPACER = 254
COLUMNS, ROWS = 48, 24


# ---- pictures -------------------------------------------------------------------------

def bdr(palette, cells):
    """A border file: six palette bytes, then the cells column by column."""
    data = bytearray(palette)
    for column in range(COLUMNS):
        for row in range(ROWS):
            data.append(cells[row][column])
    return bytes(data)


def pictures():
    """(name, palette, top cells, bottom cells): several colours on every row, spacers
    of every run length, and rows that differ from their neighbours."""
    rng = random.Random(20)
    out = []
    stripes = [[(row + column) % 6 for column in range(COLUMNS)] for row in range(ROWS)]
    shifted = [[(row * 5 + column * 2) % 6 for column in range(COLUMNS)] for row in range(ROWS)]
    out.append(("stripes", [0, 1, 2, 3, 4, 5], stripes, shifted))

    def spaced(seed):
        r = random.Random(seed)
        rows = []
        for row in range(ROWS):
            cells = []
            while len(cells) < COLUMNS:
                cells.append(r.randrange(6))
                cells.extend([SPACER] * r.randrange(4))
            rows.append(cells[:COLUMNS])
        return rows
    out.append(("spacers", [0, 2, 4, 6, 1, 7], spaced(1), spaced(2)))

    blocks = [[(column // 3 + row // 4) % 6 for column in range(COLUMNS)] for row in range(ROWS)]
    random_rows = [[rng.randrange(6) for _ in range(COLUMNS)] for _ in range(ROWS)]
    out.append(("blocks", [1, 6, 2, 5, 3, 4], blocks, random_rows))

    mixed = [[rng.choice([0, 1, 2, 3, 4, 5, SPACER]) for _ in range(COLUMNS)] for _ in range(ROWS)]
    out.append(("mixed", [7, 0, 2, 1, 6, 3], spaced(4), mixed))
    return out


# ---- PNG reading (RGB, RGBA, grey or palette images of 8 bits, grey or palette images of
# 1 to 4 bits; not interlaced) ------------------------------------------------------------

def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if interlace or (depth != 8 and colour not in (0, 3)):
        raise ValueError(path + ": an interlaced PNG, or one of 16 bits, is not read here")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)  # the filters' byte distance
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    pixels = []
    for line in rows:
        row = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if depth < 8:
                per_byte = 8 // depth
                value = (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                rgb = palette[value] if colour == 3 else (value * 255 // ((1 << depth) - 1),) * 3
            elif colour == 3:
                rgb = palette[px[0]]
            elif colour in (0, 4):
                rgb = (px[0],) * 3
            else:
                rgb = tuple(px[:3])
            row.append((rgb[0] << 16) | (rgb[1] << 8) | rgb[2])
        pixels.append(row)
    return width, height, pixels


def spectrum_colour(rgb):
    return (1 if (rgb & 255) > 96 else 0) | (2 if (rgb >> 16) > 96 else 0) | (4 if ((rgb >> 8) & 255) > 96 else 0)


# ---- the runs ---------------------------------------------------------------------------

def run(cmd):
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(" ".join(cmd) + " failed:\n" + done.stdout + done.stderr)
    return done.stdout


# Spectrum models: (our frame's side border in pixels, Fuse's 32 and 24 lines cut from our 48).
OUR_SIDE = {"48k": 48, "128k": 48, "pentagon": 64, "plus2a": 48}
FUSE_MACHINE = {"48k": "48", "128k": "128", "pentagon": "pentagon"}


# Parts of Fuse's window that are not the emulated picture: the tape icon Fuse 1.6 draws
# over the bottom right corner, and the window's last line (the bottom strip's last row),
# which Fuse leaves black whatever the routine writes there.
FUSE_ICON = (284, 219, 312, 238)  # x0, y0, x1, y1 (exclusive)
FUSE_LAST_LINE = 239


def fuse_shows_picture(png):
    """Whether Fuse had run the routine when the window was taken: three or more colours
    on its first lines (the top strip's rows)."""
    _, _, pixels = read_png(png)
    return len({spectrum_colour(p) for row in pixels[:8] for p in row}) >= 3


def compare_spectrum(model, ours_png, fuse_png):
    """Border pixels of Fuse's 320x240 window against the same pixels of our frame."""
    _, _, ours = read_png(ours_png)
    width, height, fuse = read_png(fuse_png)
    dx, dy = OUR_SIDE[model] - 32, 48 - 24
    x0, y0, x1, y1 = FUSE_ICON
    same = total = 0
    for y in range(height):
        for x in range(width):
            if 32 <= x < 288 and 24 <= y < 216:
                continue  # the paper
            if y == FUSE_LAST_LINE or (x0 <= x < x1 and y0 <= y < y1):
                continue
            total += 1
            same += spectrum_colour(fuse[y][x]) == spectrum_colour(ours[y + dy][x + dx])
    return same, total


def compare_sam(ours_png, sam_png):
    """Every border pixel of our frame (lines 20-307, the whole of both side borders)
    against SimCoupe's raster at the same scan line and T-state."""
    width, height, ours = read_png(ours_png)
    _, _, sam = read_png(sam_png)
    same = total = 0
    for y in range(height):
        for x in range(width):
            if 64 <= x < 320 and 48 <= y < 240:
                continue  # the paper
            total += 1
            same += sam[2 * (y + 20)][2 * x] == ours[y][x]
    return same, total


def peer_tools():
    """Where the peers' runners are: $QF_PEER_TOOLS, else the shared/tools beside this checkout."""
    if "QF_PEER_TOOLS" in os.environ:
        return os.environ["QF_PEER_TOOLS"]
    beside = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "tools")
    return os.path.normpath(beside) if os.path.isdir(beside) else "/work/shared/tools"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quillframe", default="build/quillframe")
    parser.add_argument("--models", default="48k,128k,pentagon,sam")
    parser.add_argument("--keep", help="keep the pictures and frames in this folder")
    args = parser.parse_args()
    tools = peer_tools()
    quillframe = os.path.abspath(args.quillframe)
    folder = args.keep or tempfile.mkdtemp(prefix="qf-peers-")
    os.makedirs(folder, exist_ok=True)
    models = args.models.split(",")
    totals = {}
    for name, palette, top, bottom in pictures():
        top_bdr, bottom_bdr = os.path.join(folder, name + "-top.bdr"), os.path.join(folder, name + "-bottom.bdr")
        open(top_bdr, "wb").write(bdr(palette, top))
        open(bottom_bdr, "wb").write(bdr(palette, bottom))
        document = ["--top", top_bdr, "--bottom", bottom_bdr]
        for model in models:
            stem = os.path.join(folder, name + "-" + model)
            run([quillframe, "preview", "--model", model, *document, "-o", stem + "-ours.png"])
            if model == "sam":
                run([quillframe, "dsk", *document, "-o", stem + ".dsk"])
                run([sys.executable, os.path.join(tools, "simcoupe", "sam-run.py"), stem + ".dsk",
                     stem + "-peer.png"])
                same, total = compare_sam(stem + "-ours.png", stem + "-peer.png")
            else:
                run([quillframe, "asm", "--model", model, *document, "-o", stem + ".asm"])
                run([quillframe, "assemble", stem + ".asm", "-o", stem + ".bin"])
                for _ in range(3):  # a busy machine may start Fuse too late for its window grab
                    run([sys.executable, os.path.join(tools, "fuse-run.py"), stem + ".bin", "40000",
                         stem + "-peer.png", FUSE_MACHINE[model]])
                    if fuse_shows_picture(stem + "-peer.png"):
                        break
                else:
                    raise RuntimeError(stem + ": Fuse never showed the picture")
                same, total = compare_spectrum(model, stem + "-ours.png", stem + "-peer.png")
            print(f"{model:9} {name:8} {same:6} of {total:6} border pixels agree ({100.0 * same / total:.2f}%)",
                  flush=True)
            s, t, n = totals.get(model, (0, 0, 0))
            totals[model] = (s + same, t + total, n + 1)
    for model, (same, total, count) in totals.items():
        peer = "SimCoupe" if model == "sam" else "Fuse"
        print(f"{model:9} all {count} pictures: {100.0 * same / total:.2f}% of {total} border pixels agree with {peer}")
    if not args.keep:
        subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    main()
