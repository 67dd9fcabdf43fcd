#include "StripView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "StripRender.h"

namespace qf::gui {
namespace {

QPoint ViewPixel(const QMouseEvent* event) {
  const QPointF position = event->position();
  return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

}  // namespace

StripView::StripView(PictureSource picture, PaletteSource palette, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), palette_(std::move(palette)) {
  setFixedSize(kStripViewWidth, kStripViewHeight);
  setFocusPolicy(Qt::NoFocus);
  // Every pixel is painted on each paint; nothing needs to be erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves without a button show the readout of the cell under the pointer.
  setMouseTracking(true);
  setAcceptDrops(true);
}

void StripView::paintEvent(QPaintEvent*) {
  const QImage image = RenderStrip(picture_(), palette_());
  QPainter painter(this);
  // No smoothing: each image pixel becomes a sharp 2 x 2 block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, kStripViewWidth, kStripViewHeight), image);
}

void StripView::mousePressEvent(QMouseEvent* event) {
  pointerInside_ = true;
  const QPoint pixel = ViewPixel(event);
  emit MouseDown(event->button(), pixel.x(), pixel.y());
}

// The second press of a double click is a press like any other.
void StripView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void StripView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pixel = ViewPixel(event);
  const bool inside = rect().contains(pixel);
  if (pointerInside_ && !inside) emit MouseLeave();
  pointerInside_ = inside;
  emit MouseMove(pixel.x(), pixel.y());
}

void StripView::mouseReleaseEvent(QMouseEvent* event) { emit MouseUp(event->button()); }

void StripView::enterEvent(QEnterEvent*) { pointerInside_ = true; }

void StripView::leaveEvent(QEvent*) {
  pointerInside_ = false;
  emit MouseLeave();
}

// Anything with a name is taken, so that a drop the window refuses gets a
// message rather than nothing at all.
void StripView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void StripView::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  emit FilesDropped(event->mimeData()->urls());
}

}  // namespace qf::gui
