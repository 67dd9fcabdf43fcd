#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, and runs each for SECONDS
# (default 60). Prints one summary line per harness: executions, coverage
# (cov: edges, ft: features) and corpus size. A crash stops its harness; the
# input is kept under build-fuzz/crashes/ and the run ends with status 1.
# Naming harnesses runs only those, so long runs can share the cores:
#
#   bash scripts/fuzz.sh [SECONDS] [border_file|design_file|assembler|export|design_export|cli ...]
#
# Inputs that add coverage collect in build-fuzz/corpus/<target>, beside the
# small seed corpora kept in fuzz/corpus/<target>, which are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
all_targets=(border_file design_file assembler export design_export cli)
usage="usage: bash scripts/fuzz.sh [SECONDS] [border_file|design_file|assembler|export|design_export|cli ...]"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "$usage" >&2
  exit 2
fi
shift $(($# > 0 ? 1 : 0))
targets=("$@")
if ((${#targets[@]} == 0)); then targets=("${all_targets[@]}"); fi
for target in "${targets[@]}"; do
  if ! [[ " ${all_targets[*]} " == *" $target "* ]]; then
    echo "fuzz.sh: no harness named '$target'" >&2
    echo "$usage" >&2
    exit 2
  fi
done

# Two runs side by side install and build one at a time; the second finds it done.
mkdir -p build-fuzz
exec 9>build-fuzz/.build-lock
flock 9
bash scripts/deps.sh
jobs="$(nproc)"

# A build folder made with another compiler is configured afresh: CMake would
# otherwise drop the options given with the new compiler.
cache=build-fuzz/CMakeCache.txt
if [ -f "$cache" ] && ! grep -qE '^CMAKE_CXX_COMPILER:[A-Z]+=(.*/)?clang\+\+-14$' "$cache"; then rm -f "$cache"; fi
# Only the harnesses and the libraries they link: no window, tests or benchmarks.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_FUZZ=ON \
  -DQF_WERROR=ON -DQF_BUILD_GUI=OFF -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target qf_fuzzers -j"$jobs"
flock -u 9

crashes="$root/build-fuzz/crashes"
mkdir -p "$crashes"
# The harnesses make their scratch folders under TMPDIR. A harness that
# crashes or times out leaves through _exit and cannot remove its own, so
# they all go in one folder of this run, removed however the run ends.
shm=/dev/shm
[ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
scratch="$(mktemp -d "$shm/qf-fuzz-run-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
failed=0
for target in "${targets[@]}"; do
  corpus="$root/build-fuzz/corpus/$target"
  log="$root/build-fuzz/fuzz_$target.log"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1 -artifact_prefix="$crashes/$target-")
  if [ -f "fuzz/$target.dict" ]; then options+=(-dict="$root/fuzz/$target.dict"); fi
  # Absolute paths throughout: the command line harness works in its own scratch folder.
  status=0
  "$root/build-fuzz/fuzz_$target" "${options[@]}" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?

  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  progress="$(grep -E '^#[0-9]+' "$log" | tail -1 || true)"
  if [ -z "$runs" ]; then runs="$(sed -E -n 's/^#([0-9]+).*/\1/p' <<<"$progress")"; fi
  cov="$(sed -E -n 's/.* cov: ([0-9]+).*/\1/p' <<<"$progress")"
  ft="$(sed -E -n 's/.* ft: ([0-9]+).*/\1/p' <<<"$progress")"
  corp="$(sed -E -n 's/.* corp: ([0-9]+).*/\1/p' <<<"$progress")"
  if ((status == 0)); then
    echo "fuzz_$target: ok, ${runs:-?} executions in ${seconds} s, cov: ${cov:-?} ft: ${ft:-?}, corpus ${corp:-?} inputs"
  else
    failed=1
    artifact="$(sed -E -n 's/.*Test unit written to (.*)$/\1/p' "$log" | tail -1)"
    echo "fuzz_$target: CRASH after ${runs:-?} executions (status $status), input: ${artifact:-none saved}"
    grep -E 'FUZZ_CHECK|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|SUMMARY' "$log" | head -10 | sed 's/^/    /'
    echo "    full log: $log"
  fi
done
exit "$failed"
