// A design's routine: generating and assembling a 16-frame design (what
// every export and the window's size readout do; aim: under 20 ms), and the
// preview of its loop per animated TV frame (aim: under 5 ms each), and
// what the TV Preview runs after each change.

#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "DocumentPreview.h"

namespace {

using qf::bench::SixteenFrames;

void GenerateAndAssemble(benchmark::State& state, qf::TimingModel model, bool distinctPictures) {
  const qf::Design design = SixteenFrames(model, distinctPictures);
  for (auto _ : state) {
    const qf::AssembledRoutine routine = qf::AssembleDesign(design);
    benchmark::DoNotOptimize(routine.code.data());
  }
}

void Measure(benchmark::State& state, qf::TimingModel model, bool distinctPictures) {
  const qf::Design design = SixteenFrames(model, distinctPictures);
  for (auto _ : state) benchmark::DoNotOptimize(qf::MeasureDesign(design));
}

qf::Design PreviewedDesign(qf::TimingModel model, bool distinctPictures) {
  qf::Design design = SixteenFrames(model, distinctPictures);
  if (model == qf::TimingModel::SamCoupe) {
    // Two frames keep the SAM's figure beside the Spectrum's per frame.
    design.frames.resize(2);
    design.frames[1].bottom = qf::BorderImage();
  }
  return design;
}

// The whole loop previewed in one run; the counter gives the cost of each TV frame.
void PreviewLoop(benchmark::State& state, qf::TimingModel model, bool distinctPictures) {
  const qf::Design design = PreviewedDesign(model, distinctPictures);
  const qf::AssembledRoutine routine = qf::AssembleDesign(design);
  if (!routine.outcome.ok()) {
    state.SkipWithError(routine.outcome.error.c_str());
    return;
  }
  for (auto _ : state) {
    const std::vector<qf::preview::DocumentFrame> frames = qf::preview::PreviewDesignLoop(design, routine);
    benchmark::DoNotOptimize(frames.data());
  }
  // Seconds per animated TV frame.
  state.counters["per_tv_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(design.LoopLength()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// What the TV Preview and the GIF run after each change: one TV frame of each
// design frame, from two passes of the loop held once; the counter gives the
// cost of each design frame shown.
void PreviewEachFrame(benchmark::State& state, qf::TimingModel model, bool distinctPictures) {
  const qf::Design design = PreviewedDesign(model, distinctPictures);
  const qf::AssembledRoutine routine = qf::AssembleDesign(qf::EachFrameHeldOnce(design));
  if (!routine.outcome.ok()) {
    state.SkipWithError(routine.outcome.error.c_str());
    return;
  }
  for (auto _ : state) {
    const std::vector<qf::preview::DocumentFrame> frames = qf::preview::PreviewEachDesignFrame(design, routine);
    benchmark::DoNotOptimize(frames.data());
  }
  state.counters["per_design_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(design.frames.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(GenerateAndAssemble, 48K_distinct_pictures, qf::TimingModel::Spectrum48K, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateAndAssemble, 48K_palette_cycle, qf::TimingModel::Spectrum48K, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateAndAssemble, SAM_distinct_pictures, qf::TimingModel::SamCoupe, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, 48K_distinct_pictures, qf::TimingModel::Spectrum48K, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewLoop, 48K_distinct_pictures, qf::TimingModel::Spectrum48K, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewLoop, 48K_palette_cycle, qf::TimingModel::Spectrum48K, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewLoop, SAM_two_frames, qf::TimingModel::SamCoupe, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewEachFrame, 48K_distinct_pictures, qf::TimingModel::Spectrum48K, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewEachFrame, SAM_two_frames, qf::TimingModel::SamCoupe, true)->Unit(benchmark::kMillisecond);

}  // namespace
