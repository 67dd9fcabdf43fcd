/*
 * Turns mouse and wheel events on the enlarged frame into edits of the shared BorderDocument, and
 * repaints when the document reports a change. The layout maps a press to a row and unit; Press
 * then either edits at once (spacers, Fill, Picker) or starts a drag, which Drag follows and
 * Finish completes. Pencil writes into the document during the drag, inside one BeginStep/EndStep
 * pair, while Line and Rectangle only move a preview mark until the release. AbandonDrag is the
 * way out for a drag that never gets its release, so the pencil's step is closed there too.
 */
#include "DesignCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "CellReadout.h"
#include "PictureTools.h"
#include "RowGuides.h"

namespace qf::gui {
namespace {

// Rounds towards minus infinity, where a plain cast goes towards zero: -0.5 gives -1, not 0, so a
// place just before the first row or unit is not taken for it.
int Floor(double value) { return static_cast<int>(std::floor(value)); }

}  // namespace

DesignCanvas::DesignCanvas(BorderDocument& document, PaintControls controls, QWidget* parent)
    : QWidget(parent), document_(document), controls_(std::move(controls)) {
  setObjectName(QStringLiteral("pbxDesign"));
  // Qt no longer clears the background before paintEvent, so PaintCanvas has to cover the whole
  // exposed rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  subscription_ = document_.Subscribe([this](unsigned change) { DocumentChanged(change); });
  Relayout();
}

DesignCanvas::~DesignCanvas() {
  // An open pencil step is closed before the listener goes; the listener captures this and must
  // not outlive the canvas.
  AbandonDrag();
  document_.Unsubscribe(subscription_);
}

void DesignCanvas::AbandonDrag() {
  // Only the pencil opens a step at the press, so only it has one to close. What the stroke has
  // painted so far stays in the document.
  if (drag_ && tool_ == CanvasTool::Pencil) document_.EndStep();
  drag_.reset();
  strokeStart_.reset();
  marks_.line.reset();
  marks_.rectangle.reset();
}

void DesignCanvas::EndDrag() {
  AbandonDrag();
  update();
}

void DesignCanvas::hideEvent(QHideEvent* event) {
  AbandonDrag();
  QWidget::hideEvent(event);
}

void DesignCanvas::SetTool(CanvasTool tool) {
  AbandonDrag();  // a key choosing a tool ends the drag under way
  // Set only after AbandonDrag, which looks at the old tool to know whether a step is open.
  tool_ = tool;
  setCursor(tool == CanvasTool::SelectRows ? Qt::SizeVerCursor : Qt::CrossCursor);
}

void DesignCanvas::SetRowPixels(int pixels) {
  rowPixels_ = std::clamp(pixels, kMinRowPixels, kMaxRowPixels);
  Relayout();
}

void DesignCanvas::SetGrid(bool shown) {
  marks_.grid = shown;
  update();
}

void DesignCanvas::SetOnionSkin(bool shown) {
  marks_.onionSkin = shown;
  update();
}

void DesignCanvas::SetSelection(const std::optional<RowSelection>& selection) {
  marks_.selection = selection;
  update();
  emit SelectionChanged();
}

void DesignCanvas::DocumentChanged(unsigned change) {
  // A new timing model moves the guides and may widen the rows.
  if (change & kOptionsChanged) Relayout();
  update();
  // The cell under the pointer may have a new colour, time or place.
  if (hover_) ShowReadout(*hover_);
}

void DesignCanvas::EditAndTell(const std::function<void()>& edit) {
  const BorderImage before = document_.WholePicture();
  edit();
  // Told after the edit, so that a readout prompted by the edit's own change notice does not
  // overwrite the message.
  if (document_.WholePicture() == before) emit NothingChanged();
}

// The narrowest layout sets the least width; the window's width decides the rest.
void DesignCanvas::Relayout() {
  const RowGuides& guides = GuidesFor(document_.Timing());
  setMinimumSize(CanvasLayout::Fit(rowPixels_, 0, guides).Width(), CanvasLayout::Fit(rowPixels_, 0, guides).Height());
  layout_ = CanvasLayout::Fit(rowPixels_, width(), guides);
  update();
}

void DesignCanvas::resizeEvent(QResizeEvent* event) {
  layout_ = CanvasLayout::Fit(rowPixels_, width(), GuidesFor(document_.Timing()));
  QWidget::resizeEvent(event);
}

void DesignCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintCanvas(painter, event->rect(), layout_, document_, GuidesFor(document_.Timing()), marks_);
}

void DesignCanvas::ShowReadout(QPointF pixel) {
  const std::optional<RowPosition> place = layout_.At(pixel);
  if (!place) {
    emit PointerOver(QString());
    return;
  }
  const std::optional<UnitSpan>& paper = GuidesFor(document_.Timing()).paper;
  // The paper's units are half-open, from included and to excluded: with from 10 and to 20, unit
  // 19 counts and unit 20 does not.
  const bool behindPaper = BesidePaper(Floor(place->row)) && paper && place->unit >= paper->from && place->unit < paper->to;
  emit PointerOver(DescribeLine(document_, Floor(place->row), Floor(place->unit), behindPaper));
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
  if (drag_) return;  // a second button during a drag changes nothing
  const std::optional<RowPosition> place = layout_.At(event->position());
  if (place) Press(event->button(), *place);
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
  hover_ = event->position();
  ShowReadout(event->position());
  if (drag_) Drag(event->position());
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (drag_ && event->button() == drag_->button) Finish(event->position());
}

void DesignCanvas::leaveEvent(QEvent*) {
  hover_.reset();
  emit PointerOver(QString());
}

void DesignCanvas::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
    // An ignored event goes on to the parent, so a plain wheel still scrolls the area around the
    // canvas.
    event->ignore();
    return;
  }
  emit ZoomSteps(event->angleDelta().y() > 0 ? 1 : -1);
  event->accept();
}

void DesignCanvas::Press(Qt::MouseButton button, RowPosition place) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  const int row = Floor(place.row), unit = Floor(place.unit);
  if (!controls_.colourMode()) {
    document_.EditWhole([&](BorderImage& whole) {
      if (button == Qt::LeftButton)
        whole.InsertSpacer(row, unit);
      else
        whole.RemoveSpacer(row, unit);
    });
    return;
  }
  const int slot = controls_.slot(button);
  const BorderImage whole = document_.WholePicture();
  const std::optional<int> column = whole.FindCellAt(row, unit);
  switch (tool_) {
    case CanvasTool::Fill:
      if (slot >= 0 && column)
        EditAndTell([&] {
          document_.EditWhole([&](BorderImage& p) { FloodFill(p, row, *column, static_cast<uint8_t>(slot)); });
        });
      return;
    case CanvasTool::Picker:
      if (column) {
        if (const std::optional<uint8_t> shown = ShownSlot(whole, row, *column)) controls_.setSlot(button, *shown);
      }
      return;
    case CanvasTool::Pencil:
      if (slot < 0) return;
      // The picture is kept before the step opens, for Finish to compare with. A negative slot has
      // already returned, so no step is opened for it.
      strokeStart_ = whole;
      document_.BeginStep();
      break;
    case CanvasTool::SelectRows:
    case CanvasTool::Line:
    case CanvasTool::Rectangle:
      break;
  }
  drag_ = DragState{button, place, place, layout_.PixelOf(place)};
  // The press counts as the first move, at the exact start pixel: the pencil paints its first cell
  // and Rows selects its first line without any motion.
  Drag(drag_->startPixel);
}

void DesignCanvas::Drag(QPointF pixel) {
  const RowPosition now = layout_.InFrame(pixel);
  const QPointF nowPixel = layout_.PixelOf(now);
  switch (tool_) {
    case CanvasTool::Pencil:
      // The slot is read at every move, as the strips do.
      if (const int slot = controls_.slot(drag_->button); slot < 0) {
      } else if (pixel == drag_->startPixel) {
        document_.PaintFrameStroke(now, now, static_cast<uint8_t>(slot));
      } else {
        // Joining the last place to this one covers the cells a fast pointer jumped over between
        // two events.
        document_.ContinueFrameStroke(drag_->last, now, static_cast<uint8_t>(slot));
      }
      break;
    case CanvasTool::Line:
      marks_.line = QLineF(drag_->startPixel, nowPixel);
      update();
      break;
    case CanvasTool::Rectangle:
      marks_.rectangle = QRectF(drag_->startPixel, nowPixel).normalized();
      update();
      break;
    case CanvasTool::SelectRows:
      SelectRows(Floor(drag_->start.row), Floor(now.row));
      break;
    default:
      break;
  }
  drag_->last = now;
}

void DesignCanvas::Finish(QPointF pixel) {
  // The release point is the last move, so drag.last below is where the button came up. The copy
  // is taken before drag_ is cleared.
  Drag(pixel);
  const DragState drag = *drag_;
  drag_.reset();
  marks_.line.reset();
  marks_.rectangle.reset();
  const int slot = controls_.slot(drag.button);
  if (tool_ == CanvasTool::Pencil) {
    document_.EndStep();
    if (strokeStart_ && *strokeStart_ == document_.WholePicture()) emit NothingChanged();
    strokeStart_.reset();
  } else if (tool_ == CanvasTool::Line && slot >= 0) {
    EditAndTell([&] { document_.PaintFrameStroke(drag.start, drag.last, static_cast<uint8_t>(slot)); });
  } else if (tool_ == CanvasTool::Rectangle && slot >= 0) {
    EditAndTell([&] {
      document_.EditWhole([&](BorderImage& p) { FillRectangle(p, drag.start, drag.last, static_cast<uint8_t>(slot)); });
    });
  }
  update();
}

void DesignCanvas::SelectRows(int from, int to) {
  // Ordered here, so dragging upwards from row 40 to row 32 still gives the range 32 to 40.
  SetSelection(RowSelection{RowRange{std::min(from, to), std::max(from, to)}});
}

}  // namespace qf::gui
