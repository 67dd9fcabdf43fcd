// Strip drawing speed: building the strip image, one whole repaint of a
// shown strip (image, stretch, backing store) and a burst of 1,000
// painting mouse moves, each of which repaints its strip at once.

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "BenchPictures.h"

#include "StripRender.h"
#include "StripView.h"
#include "frmMainWnd.h"

namespace {

using qf::bench::BusyPicture;

void SendMouse(QWidget* view, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint where) {
  QMouseEvent event(type, QPointF(where), QPointF(view->mapToGlobal(where)), button, held, Qt::NoModifier);
  QApplication::sendEvent(view, &event);
}

QWidget* TopStrip(const qf::gui::TMainWnd& window) {
  return window.findChild<qf::gui::StripView*>(QStringLiteral("pbxTopBorder"));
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
  QWidget* view = TopStrip(window);
  for (auto _ : state) view->repaint();
}
BENCHMARK(BM_StripRepaint)->Unit(benchmark::kMicrosecond);

void BM_ThousandPaintingMoves(benchmark::State& state) {
  qf::gui::TMainWnd window;
  window.Document().ReplacePicture(qf::Strip::Top, BusyPicture());
  window.show();
  QApplication::processEvents();
  QWidget* view = TopStrip(window);
  for (auto _ : state) {
    SendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {0, 0});
    for (int move = 0; move < 1000; ++move)
      SendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {(move * 37) % 720, (move * 11) % 48});
    SendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {0, 0});
    // Once the drag has ended, a move with the button held paints nothing.
    const qf::BorderImage after = window.Document().Picture(qf::Strip::Top);
    SendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {360, 24});
    if (window.Document().Picture(qf::Strip::Top) != after) state.SkipWithError("the drag did not end");
  }
}
BENCHMARK(BM_ThousandPaintingMoves)->Unit(benchmark::kMillisecond);

}  // namespace
