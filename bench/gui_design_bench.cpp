// Design canvas speed: a full-width pencil stroke from the press to the
// repainted canvas, and one paint of the whole canvas at the largest zoom
// (every line of the frame, 32 pixels a row), with the grid and every guide
// drawn, with and without the onion skin.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "CanvasPainter.h"
#include "DesignCanvas.h"
#include "RowGuides.h"

namespace {

using qf::gui::CanvasLayout;
using qf::gui::DesignCanvas;

using qf::bench::BusyPicture;

// The left button paints Colour 1, the right Colour 2, in Colour Mode.
qf::gui::PaintControls Controls() {
  qf::gui::PaintControls controls;
  controls.slot = [](Qt::MouseButton button) { return button == Qt::LeftButton ? 1 : 2; };
  controls.setSlot = [](Qt::MouseButton, int) {};
  controls.colourMode = [] { return true; };
  controls.setColourMode = [](bool) {};
  return controls;
}

void SendMouse(QWidget* view, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF where) {
  QMouseEvent event(type, where, view->mapToGlobal(where), button, held, Qt::NoModifier);
  QApplication::sendEvent(view, &event);
}

void BM_FullWidthStrokeToRepaintedCanvas(benchmark::State& state) {
  qf::BorderDocument document;
  document.ReplacePicture(qf::Strip::Top, BusyPicture());
  DesignCanvas canvas(document, Controls());
  canvas.resize(1200, CanvasLayout::Fit(qf::gui::kDefaultRowPixels, 1200, qf::gui::GuidesFor(document.Timing())).Height());
  canvas.show();
  QApplication::processEvents();
  const CanvasLayout& layout = canvas.Layout();
  int stroke = 0;
  for (auto _ : state) {
    // Each stroke another row and button, so every one changes cells.
    const int row = stroke % qf::kRows;
    const Qt::MouseButton button = (stroke++ / qf::kRows) % 2 ? Qt::RightButton : Qt::LeftButton;
    const QPointF from = layout.PointAt(qf::Strip::Top, row, 0.5);
    const QPointF to = layout.PointAt(qf::Strip::Top, row, layout.UnitsShown() - 0.5);
    SendMouse(&canvas, QEvent::MouseButtonPress, button, button, from);
    SendMouse(&canvas, QEvent::MouseMove, Qt::NoButton, button, to);
    SendMouse(&canvas, QEvent::MouseButtonRelease, button, Qt::NoButton, to);
    canvas.repaint();
  }
  if (document.History().StepCount() == 0) state.SkipWithError("no stroke was painted");
}
BENCHMARK(BM_FullWidthStrokeToRepaintedCanvas)->Unit(benchmark::kMicrosecond);

// With the onion skin (argument 1) the frame before, different in every
// cell, is drawn too and blended in.
void BM_WholeCanvasPaintAtLargestZoom(benchmark::State& state) {
  qf::BorderDocument document;
  document.ReplacePicture(qf::Strip::Top, BusyPicture());
  document.ReplacePicture(qf::Strip::Bottom, BusyPicture());
  qf::gui::CanvasMarks marks;
  marks.onionSkin = state.range(0) != 0;
  if (marks.onionSkin) {
    document.DuplicateFrame();
    document.EditPicture(qf::Strip::Top, [](qf::BorderImage& picture) { picture.MergeSpacerRuns(); });
    document.SetPaletteSlot(1, 7);
  }
  const qf::gui::RowGuides& guides = qf::gui::GuidesFor(document.Timing());
  const CanvasLayout layout = CanvasLayout::Fit(qf::gui::kMaxRowPixels, 1200, guides);
  QImage image(layout.Width(), layout.Height(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    qf::gui::PaintCanvas(painter, image.rect(), layout, document, guides, marks);
  }
  state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
}
BENCHMARK(BM_WholeCanvasPaintAtLargestZoom)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
