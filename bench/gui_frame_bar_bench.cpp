// Frame bar speed with a design of the most frames: choosing a frame, a key
// in the hold box, and a design built frame by frame with Duplicate while
// the bar shows it, each with every tab's thumbnail on screen.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchPictures.h"

#include "FrameBar.h"

namespace {

using qf::bench::BusyPicture;

// Frames that differ in one cell each, built before any bar listens.
void FillFrames(qf::BorderDocument& document, int frames) {
  document.ReplacePicture(qf::Strip::Top, BusyPicture());
  document.ReplacePicture(qf::Strip::Bottom, BusyPicture());
  for (int frame = 1; frame < frames; ++frame) {
    document.DuplicateFrame();
    document.PaintCell(qf::Strip::Top, 0, 0, static_cast<uint8_t>(frame % 6));
  }
}

void BM_ChooseFrameAmongTheMost(benchmark::State& state) {
  qf::BorderDocument document;
  FillFrames(document, qf::kMaxDesignFrames);
  qf::gui::FrameBar bar(document);
  bar.show();
  QApplication::processEvents();
  int frame = 0;
  for (auto _ : state) document.SelectFrame(frame++ % qf::kMaxDesignFrames);
}
BENCHMARK(BM_ChooseFrameAmongTheMost)->Unit(benchmark::kMicrosecond);

void BM_HoldKeyAmongTheMost(benchmark::State& state) {
  qf::BorderDocument document;
  FillFrames(document, qf::kMaxDesignFrames);
  qf::gui::FrameBar bar(document);
  bar.show();
  QApplication::processEvents();
  int hold = 0;
  for (auto _ : state) document.SetHold(document.CurrentFrame(), 1 + hold++ % 200);
}
BENCHMARK(BM_HoldKeyAmongTheMost)->Unit(benchmark::kMicrosecond);

void BM_DuplicateToTheMostFramesWithTheBarShown(benchmark::State& state) {
  for (auto _ : state) {
    qf::BorderDocument document;
    document.ReplacePicture(qf::Strip::Top, BusyPicture());
    qf::gui::FrameBar bar(document);
    bar.show();
    while (document.FrameCount() < qf::kMaxDesignFrames) document.DuplicateFrame();
  }
}
BENCHMARK(BM_DuplicateToTheMostFramesWithTheBarShown)->Unit(benchmark::kMillisecond);

}  // namespace
