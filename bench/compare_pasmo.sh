#!/usr/bin/env bash
# Times `quillframe assemble` against `pasmo --bin` on the same large source
# (200,000 lines by default), checks that both write identical bytes, prints
# the speed ratio, and the peak memory of both at half and full size so that
# growth with the source length can be seen.
#
# usage: bench/compare_pasmo.sh [path/to/quillframe] [lines] [runs]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
quillframe="${1:-$here/../build/quillframe}"
lines="${2:-200000}"
runs="${3:-7}"
half=$(( (lines / 2 / 40) * 40 ))

command -v pasmo >/dev/null || { echo "pasmo is not installed (apt-get install pasmo)" >&2; exit 2; }
[ -x "$quillframe" ] || { echo "no quillframe binary at $quillframe; build it first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$here/gen_asm_source.py" "$lines" >"$work/full.asm"
python3 "$here/gen_asm_source.py" "$half" >"$work/half.asm"
echo "source: $(wc -l <"$work/full.asm") lines, $(wc -c <"$work/full.asm") bytes"

run_quillframe() { "$quillframe" assemble "$1" -o "$2" 2>/dev/null; }
run_pasmo() { pasmo --bin "$1" "$2" >/dev/null; }

# Both must accept the source and agree byte for byte before timing means anything.
run_quillframe "$work/full.asm" "$work/q.bin"
run_pasmo "$work/full.asm" "$work/p.bin"
if ! cmp -s "$work/q.bin" "$work/p.bin"; then
  echo "FAIL: outputs differ" >&2
  cmp "$work/q.bin" "$work/p.bin" | head -5 >&2 || true
  exit 1
fi
echo "outputs identical: $(wc -c <"$work/q.bin") bytes"

report() {  # quillframe ms, pasmo ms
  awk -v q="$1" -v p="$2" -v n="$lines" 'BEGIN {
    printf "quillframe %.1f ms, pasmo %.1f ms: quillframe is %.2fx as fast (%.0f against %.0f lines/s)\n",
      q, p, p / q, n / (q / 1000), n / (p / 1000) }'
}

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 --runs "$runs" --export-json "$work/times.json" \
    "$quillframe assemble $work/full.asm -o $work/q.bin 2>/dev/null" \
    "pasmo --bin $work/full.asm $work/p.bin"
  read -r q_ms p_ms < <(python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))["results"]
print(" ".join("%.3f" % (x["median"] * 1000) for x in r))' "$work/times.json")
  echo "median of $runs runs (hyperfine):"
else
  # Median wall time of several runs, in milliseconds.
  median_ms() {
    local tool="$1" times=() start end
    for _ in $(seq "$runs"); do
      start=$(date +%s%N)
      "$tool" "$work/full.asm" "$work/out.bin"
      end=$(date +%s%N)
      times+=($(( (end - start) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1000 }'
  }
  q_ms=$(median_ms run_quillframe)
  p_ms=$(median_ms run_pasmo)
  echo "median of $runs runs (date loop):"
fi
report "$q_ms" "$p_ms"

if [ -x /usr/bin/time ]; then
  peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'; }
  for size in half full; do
    q_kb=$(peak_kb "$quillframe" assemble "$work/$size.asm" -o "$work/q.bin")
    p_kb=$(peak_kb pasmo --bin "$work/$size.asm" "$work/p.bin")
    echo "peak memory, $(wc -l <"$work/$size.asm") lines: quillframe ${q_kb} KB, pasmo ${p_kb} KB"
  done
else
  echo "/usr/bin/time not found: peak memory not measured"
fi
