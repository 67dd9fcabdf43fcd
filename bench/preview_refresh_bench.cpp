// The TV Preview's refresh after one cell is edited in a 16-frame design
// (aim: under 5 ms): the frames the edit did not change are kept, and the
// edited one is emulated alone. Beside it, what the refresh cost when the
// whole loop was emulated again, and the check of the whole routine that
// the window runs once the edits pause. Each edit paints a cell of the
// next frame round the loop, so no edit finds its frame already made.
// Counter: emulated, the design frames emulated per refresh.

#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "DesignExports.h"
#include "DocumentPreview.h"
#include "FrameCache.h"

namespace {

using qf::bench::SixteenFrames;

// Every frame paints all 288 lines: bands of eight equal lines, four
// colour cells each at the line's start and Background after them, in
// colours of the frame's own, so the 16 routines' loops fit the 48K.
qf::Design WholeFrames(qf::TimingModel model) {
  qf::Design design = SixteenFrames(model, true);
  for (size_t frame = 0; frame < design.frames.size(); ++frame) {
    qf::BorderImage whole(qf::kFrameLines);
    for (int line = 0; line < qf::kFrameLines; ++line) {
      for (int column = 0; column < 4; ++column) {
        whole.SetCell(column, line, static_cast<uint8_t>(1 + (line / 8 + column + static_cast<int>(frame)) % 5));
      }
    }
    design.frames[frame].SetWhole(whole);
  }
  return design;
}

// The edit of iteration `edit`: one cell of the next frame, to the next
// colour, in a row of the frame's own, so no two frames come to one picture.
void EditOneCell(qf::Design& design, int64_t edit) {
  const size_t index = static_cast<size_t>(edit % static_cast<int64_t>(design.frames.size()));
  qf::DesignFrame& frame = design.frames[index];
  const int column = static_cast<int>(edit / 16 % 8);
  const int row = static_cast<int>(index) % qf::kRows;
  frame.top.SetCell(column, row, static_cast<uint8_t>((frame.top.Cell(column, row) + 1) % 6));
}

qf::AssembledRoutine Assemble(const qf::Design& design) { return qf::AssembleDesign(design); }

void RefreshAfterEdit(benchmark::State& state, qf::Design design) {
  qf::preview::FrameCache cache(Assemble);
  if (!cache.Update(design).front().outcome.ok()) {
    state.SkipWithError(cache.Frames().front().outcome.error.c_str());
    return;
  }
  int64_t edits = 0;
  int64_t emulated = 0;
  for (auto _ : state) {
    EditOneCell(design, edits++);
    benchmark::DoNotOptimize(cache.Update(design).data());
    emulated += cache.Emulated();
  }
  state.counters["emulated"] = static_cast<double>(emulated) / static_cast<double>(edits);
}

// What the window ran after every edit before frames were kept.
void WholeLoopAfterEdit(benchmark::State& state, qf::Design design) {
  int64_t edits = 0;
  for (auto _ : state) {
    EditOneCell(design, edits++);
    const std::vector<qf::preview::DocumentFrame> frames =
        qf::preview::PreviewEachDesignFrame(design, qf::AssembleDesign(qf::EachFrameHeldOnce(design)));
    benchmark::DoNotOptimize(frames.data());
  }
}

// The check the window runs once the edits pause.
void WholeRoutineCheck(benchmark::State& state, qf::Design design) {
  for (auto _ : state) benchmark::DoNotOptimize(qf::AssembleDesign(qf::EachFrameHeldOnce(design)).outcome.ok());
}

BENCHMARK_CAPTURE(RefreshAfterEdit, 48K_strips, SixteenFrames(qf::TimingModel::Spectrum48K, true))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefreshAfterEdit, 48K_whole_frames, WholeFrames(qf::TimingModel::Spectrum48K))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefreshAfterEdit, 128K_strips, SixteenFrames(qf::TimingModel::Spectrum128K, true))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefreshAfterEdit, SAM_palette_cycle, SixteenFrames(qf::TimingModel::SamCoupe, false))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeLoopAfterEdit, 48K_strips, SixteenFrames(qf::TimingModel::Spectrum48K, true))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRoutineCheck, 48K_strips, SixteenFrames(qf::TimingModel::Spectrum48K, true))
    ->Unit(benchmark::kMillisecond);

}  // namespace
