// Designs that paint the whole frame: generating and assembling a 16-frame
// whole-border design on the 48K and the SAM Coupé (what every export and
// the window's size readout do; aim: under 50 ms), and laying out one
// frame's code alone.

#include <benchmark/benchmark.h>

#include "DesignExports.h"
#include "DesignListing.h"
#include "Machines.h"
#include "WholeFrame.h"

namespace {

// Raster bars that roll down the whole frame: bands of eight equal lines,
// each split between two slots at a place that moves with the frame.
qf::DesignFrame RollingBars(int frame) {
  qf::BorderImage whole(qf::kFrameLines);
  for (int line = 0; line < qf::kFrameLines; ++line) {
    const int band = (line + 3 * frame) / 8;
    const int split = (band * 5 + frame) % 40;
    for (int column = 0; column < qf::kColumns; ++column) {
      const int slot = column < split ? band % qf::kSlotCount : (band + 2) % qf::kSlotCount;
      whole.SetCell(column, line, column % 11 == 10 ? qf::SpacerCode : static_cast<uint8_t>(slot));
    }
  }
  qf::DesignFrame designFrame;
  designFrame.SetWhole(whole);
  return designFrame;
}

qf::Design SixteenWholeFrames(qf::TimingModel model) {
  qf::Design design;
  design.timing = model;
  design.org = qf::Org::Parse("32768");
  design.frames.clear();
  for (int frame = 0; frame < 16; ++frame) design.frames.push_back(RollingBars(frame));
  return design;
}

void GenerateAndAssemble(benchmark::State& state, qf::TimingModel model) {
  const qf::Design design = SixteenWholeFrames(model);
  qf::AssembledRoutine routine;
  for (auto _ : state) {
    routine = qf::AssembleDesign(design);
    benchmark::DoNotOptimize(routine.code.data());
  }
  if (!routine.outcome.ok()) state.SkipWithError(routine.outcome.error.c_str());
  state.counters["bytes"] = static_cast<double>(routine.code.size());
}

void GenerateOneFrame(benchmark::State& state, qf::TimingModel model) {
  qf::Design design = SixteenWholeFrames(model);
  design.frames.resize(1);
  for (auto _ : state) benchmark::DoNotOptimize(qf::GenerateDesignRecords(design).size());
}

}  // namespace

BENCHMARK_CAPTURE(GenerateAndAssemble, Spectrum48K, qf::TimingModel::Spectrum48K)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateAndAssemble, SamCoupe, qf::TimingModel::SamCoupe)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateOneFrame, Spectrum48K, qf::TimingModel::Spectrum48K)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateOneFrame, SamCoupe, qf::TimingModel::SamCoupe)->Unit(benchmark::kMillisecond);
