// The TV Preview's refresh after one cell is painted in a 16-frame design
// (aim: under 5 ms): the edit as the document makes it, then the window's
// refresh, which emulates the edited frame alone and shows the TV frame.
// Each edit paints a cell of the next frame round the loop. Counter:
// emulated, the design frames emulated per refresh.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchDialogs.h"
#include "BenchPictures.h"
#include "BorderDocument.h"
#include "PreviewWindow.h"

namespace {

void MakeDesign(qf::BorderDocument& document, qf::TimingModel model) {
  const qf::Design design = qf::bench::SixteenFrames(model, true);
  document.SetTiming(model);
  document.SetOrgText(design.org.text);
  for (size_t frame = 0; frame < design.frames.size(); ++frame) {
    if (frame > 0) document.AddFrame();
    document.ReplacePicture(qf::Strip::Top, design.frames[frame].top);
    document.ReplacePicture(qf::Strip::Bottom, design.frames[frame].bottom);
    document.SetPalette(design.frames[frame].palette);
  }
}

void RefreshAfterPaintedCell(benchmark::State& state, qf::TimingModel model) {
  qf::BorderDocument document;
  MakeDesign(document, model);
  qf::bench::NoDialogs dialogs;
  qf::gui::PreviewWindow preview(document, dialogs);
  preview.show();
  QApplication::processEvents();
  if (!preview.Shown().outcome.ok()) {
    state.SkipWithError(preview.Shown().outcome.error.c_str());
    return;
  }
  int64_t edits = 0;
  int64_t emulated = 0;
  for (auto _ : state) {
    const int frame = static_cast<int>(edits % document.FrameCount());
    document.SelectFrame(frame);
    // Row `frame` of the frame's own, so no two frames come to the same picture.
    const int unit = static_cast<int>(edits / document.FrameCount() % 16) * 3;
    const uint8_t slot = static_cast<uint8_t>((document.Picture(qf::Strip::Top).Cell(unit / 3, frame) + 1) % 6);
    document.PaintCell(qf::Strip::Top, frame, unit, slot);
    preview.Refresh();
    emulated += preview.FramesEmulated();
    ++edits;
  }
  state.counters["emulated"] = static_cast<double>(emulated) / static_cast<double>(edits);
}

BENCHMARK_CAPTURE(RefreshAfterPaintedCell, 48K_strips, qf::TimingModel::Spectrum48K)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefreshAfterPaintedCell, Pentagon_strips, qf::TimingModel::Pentagon)->Unit(benchmark::kMillisecond);

}  // namespace
