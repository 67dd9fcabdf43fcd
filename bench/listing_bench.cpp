// Listing generation time for growing listings. The SAM listing with both
// pictures made of spacer rows is the largest one the generators can make:
// every row is 84 nops plus the fill. Each run reports ns per line so the
// growth in lines can be read off directly.

#include <benchmark/benchmark.h>

#include "Listing.h"

namespace {

qf::BorderImage Filled(uint8_t value) {
  qf::BorderImage image;
  image.Fill(value);
  return image;
}

void GenerateAndCount(benchmark::State& state, qf::TimingModel timing, const qf::BorderImage& top,
                      const qf::BorderImage& bottom) {
  qf::ListingOptions options;
  options.Timing = timing;
  size_t lines = 0;
  for (auto _ : state) {
    qf::Listing listing = qf::GenerateListing(top, bottom, options);
    lines = listing.size();
    benchmark::DoNotOptimize(listing.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  // Inverted per-line rate: seconds per line, shown in ns.
  state.counters["ns_per_line"] = benchmark::Counter(
      static_cast<double>(lines) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const qf::BorderImage kEmpty;
const qf::BorderImage kSpacers = Filled(qf::SpacerCode);

void BM_Listing48KEmpty(benchmark::State& state) {
  GenerateAndCount(state, qf::TimingModel::Spectrum48K, kEmpty, kEmpty);
}
void BM_Listing48KSpacersBoth(benchmark::State& state) {
  GenerateAndCount(state, qf::TimingModel::Spectrum48K, kSpacers, kSpacers);
}
void BM_ListingSamEmpty(benchmark::State& state) {
  GenerateAndCount(state, qf::TimingModel::SamCoupe, kEmpty, kEmpty);
}
void BM_ListingSamSpacersTopOnly(benchmark::State& state) {
  GenerateAndCount(state, qf::TimingModel::SamCoupe, kSpacers, kEmpty);
}
void BM_ListingSamSpacersBoth(benchmark::State& state) {
  GenerateAndCount(state, qf::TimingModel::SamCoupe, kSpacers, kSpacers);
}

}  // namespace

BENCHMARK(BM_Listing48KEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Listing48KSpacersBoth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListingSamEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListingSamSpacersTopOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListingSamSpacersBoth)->Unit(benchmark::kMicrosecond);
