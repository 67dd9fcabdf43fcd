// Design canvas speed: a full-width pencil stroke from the press to the
// repainted view (the canvas in a scroll area, as the window holds it), and one paint of a window's view of the canvas at the
// largest zoom (32 pixels a row, over the top strip's band and the paper's
// first lines), with the grid and every guide drawn, with and without the
// onion skin. The canvas holds all 288 lines of the frame, far taller than
// a window: the scroll area paints only what its view shows.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "CanvasPainter.h"
#include "DesignCanvas.h"
#include "RowGuides.h"

namespace {

using qf::gui::CanvasLayout;
using qf::gui::DesignCanvas;

using qf::bench::BusyPicture;

// The canvas's view in a Design window of the default size.
constexpr int kViewHeight = 640;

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
  // In a scroll area with a window's view of it, from the top of the frame to past the top strip.
  QScrollArea view;
  view.setWidgetResizable(true);
  auto* canvas = new DesignCanvas(document, Controls());
  view.setWidget(canvas);
  view.resize(1200, kViewHeight);
  view.show();
  QApplication::processEvents();
  const CanvasLayout& layout = canvas->Layout();
  int stroke = 0;
  for (auto _ : state) {
    // Each stroke another row and button, so every one changes cells.
    const int row = stroke % qf::kRows;
    const Qt::MouseButton button = (stroke++ / qf::kRows) % 2 ? Qt::RightButton : Qt::LeftButton;
    const QPointF from = layout.PointAt(qf::Strip::Top, row, 0.5);
    const QPointF to = layout.PointAt(qf::Strip::Top, row, layout.UnitsShown() - 0.5);
    SendMouse(canvas, QEvent::MouseButtonPress, button, button, from);
    SendMouse(canvas, QEvent::MouseMove, Qt::NoButton, button, to);
    SendMouse(canvas, QEvent::MouseButtonRelease, button, Qt::NoButton, to);
    canvas->repaint();
  }
  if (document.History().StepCount() == 0) state.SkipWithError("no stroke was painted");
}
BENCHMARK(BM_FullWidthStrokeToRepaintedCanvas)->Unit(benchmark::kMicrosecond);

// With the onion skin (argument 1) the frame before, different in every
// cell, is drawn too and blended in.
void BM_ViewPaintAtLargestZoom(benchmark::State& state) {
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
  const QRect view(0, layout.LineTop(qf::StripFirstLine(qf::Strip::Top)), layout.Width(), kViewHeight);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setClipRect(view);  // as a paint event's painter is
    qf::gui::PaintCanvas(painter, view, layout, document, guides, marks);
  }
  state.counters["pixels"] = static_cast<double>(view.width()) * view.height();
}
BENCHMARK(BM_ViewPaintAtLargestZoom)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
