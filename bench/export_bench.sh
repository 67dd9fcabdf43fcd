#!/usr/bin/env bash
# Times whole `quillframe tap` and `quillframe dsk` runs for full pictures
# beside `pasmo --bin` on the same listing, and measures the peak memory of
# `quillframe dsk` and `quillframe tap`.
#
# Usage: bench/export_bench.sh [BUILD_DIR] [RUNS]   (defaults: build, 20)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build}"
runs="${2:-20}"
quillframe="$build_dir/quillframe"
if [ ! -x "$quillframe" ]; then
  echo "No $quillframe; build it first: cmake --build $build_dir --target quillframe" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Full border files: palette 0..5, then 1152 cells in storage order
# (column * 24 + row). The top picture alternates colour cells and single
# spacers (no run of three for the merge to fold), so every row needs an out
# and a nop per cell; the bottom picture is all spacers, a nop per unit.
# Together they give the longest routines found for each model.
write_picture() {
  local file="$1" mode="$2" column row bytes=""
  bytes+='\x00\x01\x02\x03\x04\x05'
  for ((column = 0; column < 48; column++)); do
    for ((row = 0; row < 24; row++)); do
      if [ "$mode" = spacers ] || ((column % 2 == 1)); then
        bytes+='\xfe'
      else
        bytes+="\\x0$(( (column / 2 + row) % 6 ))"
      fi
    done
  done
  printf '%b' "$bytes" >"$file"
}
write_picture "$work/top.bdr" alternate
write_picture "$work/bottom.bdr" spacers
pictures=(--top "$work/top.bdr" --bottom "$work/bottom.bdr")

now_ns() { date +%s%N; }

# Prints the mean wall time of RUNS runs of a command, in milliseconds.
mean_ms() {
  local start end i
  start=$(now_ns)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1; done
  end=$(now_ns)
  awk -v t=$((end - start)) -v n="$runs" 'BEGIN { printf "%8.2f ms", t / n / 1e6 }'
}

# Peak resident set size of one run, in kilobytes.
peak_kb() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
  else
    python3 - "$@" <<'EOF'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
EOF
  fi
}

have_pasmo=no
command -v pasmo >/dev/null 2>&1 && have_pasmo=yes

printf '%-10s %-6s %12s %12s %10s %12s\n' model image "quillframe" "pasmo --bin" "code" "peak RSS"
for model in 48k 128k pentagon sam; do
  kind=tap
  [ "$model" = sam ] && kind=dsk
  "$quillframe" asm --model "$model" "${pictures[@]}" -o "$work/$model.asm" >/dev/null
  "$quillframe" "$kind" --model "$model" "${pictures[@]}" -o "$work/$model.$kind" >/dev/null
  run_time=$(mean_ms "$quillframe" "$kind" --model "$model" "${pictures[@]}" -o "$work/$model.$kind")
  pasmo_time="     n/a"
  code_bytes="?"
  if [ "$have_pasmo" = yes ]; then
    pasmo_time=$(mean_ms pasmo --bin "$work/$model.asm" "$work/$model.bin")
    code_bytes="$(stat -c %s "$work/$model.bin") B"
  fi
  rss="$(peak_kb "$quillframe" "$kind" --model "$model" "${pictures[@]}" -o "$work/$model.$kind") KB"
  printf '%-10s %-6s %12s %12s %10s %12s\n' "$model" ".$kind" "$run_time" "$pasmo_time" "$code_bytes" "$rss"
done
echo "(mean of $runs runs each; quillframe time includes loading two .bdr files, generating, assembling and writing)"
