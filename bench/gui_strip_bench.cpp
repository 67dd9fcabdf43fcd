// Strip drawing speed: building the strip image, one whole repaint of a
// shown strip (image, stretch, backing store) and a burst of 1,000
// painting mouse moves, each of which repaints its strip at once.

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "StripRender.h"
#include "StripView.h"
#include "frmMainWnd.h"

namespace {

// Every row a mix of colour cells and spacers, so every branch is taken.
qf::BorderImage BusyPicture() {
  qf::BorderImage picture;
  for (int column = 0; column < qf::kColumns; ++column)
    for (int row = 0; row < qf::kRows; ++row)
      picture.SetCell(column, row, (column + row) % 4 == 3 ? qf::SpacerCode : static_cast<uint8_t>((column + row) % 6));
  return picture;
}

void SendMouse(QWidget* view, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint where) {
  QMouseEvent event(type, QPointF(where), QPointF(view->mapToGlobal(where)), button, held, Qt::NoModifier);
  QApplication::sendEvent(view, &event);
}

void BM_RenderStrip(benchmark::State& state) {
  const qf::BorderImage picture = BusyPicture();
  for (auto _ : state) benchmark::DoNotOptimize(qf::gui::RenderStrip(picture, qf::kDefaultPalette));
}
BENCHMARK(BM_RenderStrip)->Unit(benchmark::kMicrosecond);

void BM_StripRepaint(benchmark::State& state) {
  qf::gui::TMainWnd window;
  window.Document().ReplacePicture(qf::Strip::Top, BusyPicture());
  window.show();
  QApplication::processEvents();
  for (auto _ : state) window.pbxTopBorder->repaint();
}
BENCHMARK(BM_StripRepaint)->Unit(benchmark::kMicrosecond);

void BM_ThousandPaintingMoves(benchmark::State& state) {
  qf::gui::TMainWnd window;
  window.Document().ReplacePicture(qf::Strip::Top, BusyPicture());
  window.show();
  QApplication::processEvents();
  QWidget* view = window.pbxTopBorder;
  for (auto _ : state) {
    SendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {0, 0});
    for (int move = 0; move < 1000; ++move)
      SendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {(move * 37) % 720, (move * 11) % 48});
    SendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {0, 0});
    if (window.MouseButton != 0) state.SkipWithError("the drag did not end");
  }
}
BENCHMARK(BM_ThousandPaintingMoves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
