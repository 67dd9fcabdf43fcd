#include "FrameView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qf::gui {

FrameView::FrameView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void FrameView::SetFrame(const QImage& frame, const QRect& paper) {
  frame_ = frame;
  paper_ = paper;
  setFixedSize(frame_.size() * zoom_);
  update();
}

void FrameView::SetZoom(int zoom) {
  zoom_ = zoom;
  setFixedSize(frame_.size() * zoom_);
  update();
}

void FrameView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // No smoothing: the zoom is a whole number, so every frame pixel becomes
  // a block of identical screen pixels.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(QPoint(0, 0), frame_.size() * zoom_), frame_);
  if (paper_.isEmpty()) return;
  const QRect paper(paper_.topLeft() * zoom_, paper_.size() * zoom_);
  painter.setPen(QColor(0x90, 0x90, 0x90));
  painter.drawText(paper, Qt::AlignCenter, tr("paper (not emulated)"));
}

void FrameView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF position = event->position();
  const int x = static_cast<int>(std::floor(position.x() / zoom_));
  const int y = static_cast<int>(std::floor(position.y() / zoom_));
  if (x >= 0 && y >= 0 && x < frame_.width() && y < frame_.height())
    emit PointerAt(x, y);
  else
    emit PointerLeft();
}

void FrameView::leaveEvent(QEvent*) { emit PointerLeft(); }

}  // namespace qf::gui
