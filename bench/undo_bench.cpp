// The undo history: recording 1,000 full-width painting drags, undoing and
// redoing them all, and the memory the history holds for them; and the cost
// of one edit in the largest design.

#include <benchmark/benchmark.h>

#include "BorderDocument.h"

namespace {

constexpr int kDrags = 1000;

// One drag paints all 48 cells of a row, as a pointer swept across the strip would.
void Drag(qf::BorderDocument& document, int step) {
  const qf::Strip strip = step % 2 ? qf::Strip::Top : qf::Strip::Bottom;
  document.BeginStep();
  for (int unit = 0; unit < 144; unit += 3)
    document.PaintCell(strip, step % qf::kRows, unit, static_cast<uint8_t>(1 + step % 5));
  document.EndStep();
}

void BM_RecordThousandDrags(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    qf::BorderDocument document;
    for (int step = 0; step < kDrags; ++step) Drag(document, step);
    bytes = document.History().Bytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["history_bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_step"] = static_cast<double>(bytes) / kDrags;
  // What copies of both pictures for every step would take instead.
  state.counters["full_copies_bytes"] = 2.0 * qf::kCellCount * kDrags;
}
BENCHMARK(BM_RecordThousandDrags)->Unit(benchmark::kMillisecond);

void BM_UndoAndRedoThousandDrags(benchmark::State& state) {
  qf::BorderDocument document;
  for (int step = 0; step < kDrags; ++step) Drag(document, step);
  for (auto _ : state) {
    while (document.CanUndo()) document.Undo();
    while (document.CanRedo()) document.Redo();
  }
  state.SetItemsProcessed(state.iterations() * 2 * kDrags);
}
BENCHMARK(BM_UndoAndRedoThousandDrags)->Unit(benchmark::kMillisecond);

// Each edit compares the work with what was last saved, to say whether it
// is modified: in the largest design, 1,024 frames, the edit of the last
// frame compares every frame before it.
void BM_PaintCellInTheLargestDesign(benchmark::State& state) {
  qf::BorderDocument document;
  while (document.FrameCount() < qf::kMaxDesignFrames) document.DuplicateFrame();
  // Counted as saved, so that every frame is compared, not only the count.
  document.ForgetHistory();
  int step = 0;
  for (auto _ : state) {
    document.PaintCell(qf::Strip::Top, step % qf::kRows, 0, static_cast<uint8_t>(1 + step % 5));
    ++step;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintCellInTheLargestDesign)->Unit(benchmark::kMicrosecond);

}  // namespace
