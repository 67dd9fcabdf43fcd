#!/usr/bin/env python3
"""Writes a large Z80 source that both quillframe's assembler and pasmo accept
and assemble to the same bytes.

The source is made of 40-line blocks: one label, 12 equates, 20 comment
lines and 7 instruction or data lines giving exactly 12 bytes. A 64K address
space holds little more than 5000 blocks, so 200,000 lines is close to the
most one assembly can take. Expressions use one operator at a time, since
quillframe applies operators strictly from left to right and pasmo by
precedence. No name ends in H (quillframe reads such a word as hex).

usage: gen_asm_source.py LINES > source.asm   (LINES a multiple of 40)
"""
import sys

ORIGIN = 4096
BLOCK_LINES = 40
BLOCK_BYTES = 12


def block(k, blocks):
    following = (k + 1) % blocks
    lines = [f"; ---- block {k}", f"B{k}:"]
    lines.append(f"E{k}_0 equ {k % 200}")
    for j in range(1, 12):
        if j % 4 == 1:
            lines.append(f"E{k}_{j}    equ    E{k}_{j - 1}+1")
        elif j % 4 == 2:
            lines.append(f"E{k}_{j} equ ${(k + j) % 32:02X}")
        elif j % 4 == 3:
            lines.append(f"E{k}_{j}\tequ\t0{(k + j) % 32:02X}h")
        else:
            lines.append(f"E{k}_{j} EQU %{(k * j) % 16:b}")
    variant = k % 4
    if variant == 0:
        lines.append(f"  ld ({'ix+' if k % 3 else 'iy+'}{k % 100}),a")
    elif variant == 1:
        lines.append(f"  ld bc,E{k}_3+1")
    elif variant == 2:
        lines.append(f"  jp B{following}        ; forward reference")
    else:
        lines.append(f"  call B{k}")
    lines.append(f"  djnz B{k}")
    lines.append("  ex af,af'   ; swap the accumulator")
    lines.append(f"  add a,E{k}_1")
    lines.append(f"  jr nz,B{k}")
    lines.append("  inc hl")
    lines.append(f"  defb E{k}_2")
    for i in range(19):
        lines.append(("    " if i % 2 else "") + f"; comment {i} of block {k}: padding, no code")
    assert len(lines) == BLOCK_LINES
    return lines


def main():
    total = int(sys.argv[1]) if len(sys.argv) > 1 else 200000
    blocks = max(1, (total - 1) // BLOCK_LINES)
    if ORIGIN + blocks * BLOCK_BYTES > 65536:
        sys.exit(f"{total} lines would not fit in 64K")
    out = [f"  org {ORIGIN}"]
    for k in range(blocks):
        out.extend(block(k, blocks))
    while len(out) < total:
        out.append("; filler")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
