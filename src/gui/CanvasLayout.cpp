/*
 * Converts between canvas pixels and places on the frame. Fit sets the two scales; the size and
 * position methods multiply by them, and At and InFrame divide by them to get back.
 */
#include "CanvasLayout.h"

#include <algorithm>
#include <cmath>

namespace qf::gui {

CanvasLayout CanvasLayout::Fit(int rowPixels, int width, const RowGuides& guides) {
  CanvasLayout layout;
  layout.rowPixels_ = std::clamp(rowPixels, kMinRowPixels, kMaxRowPixels);
  double end = guides.lineEnd;
  for (const std::optional<UnitSpan>& span : guides.visible) {
    if (span) end = std::max(end, span->to);
  }
  // One colour cell past the line's end shows what falls there.
  layout.unitsShown_ = std::ceil(end) + 3;
  const int room = width - kLeft - kRight;
  // Rounded down so the units fit: 1000 pixels leave 872, and 61 units get 14 each. Where the
  // minimum applies, Width() can exceed the width asked for.
  layout.unitPixels_ = std::max(kMinUnitPixels, static_cast<int>(room / layout.unitsShown_));
  return layout;
}

int CanvasLayout::RowPixelsToFit(int height) {
  // A height below FixedHeight() gives a negative quotient, which the clamp raises to
  // kMinRowPixels.
  return std::clamp((height - FixedHeight()) / kFrameLines, kMinRowPixels, kMaxRowPixels);
}

int CanvasLayout::Width() const { return X(unitsShown_) + kRight; }

int CanvasLayout::Height() const { return LineTop(kFrameLines) + kFooter; }

QRect CanvasLayout::LineRows(int first, int count) const {
  return QRect(kLeft, LineTop(first), X(unitsShown_) - kLeft, count * rowPixels_);
}

QPointF CanvasLayout::PointAt(int line, double unit) const {
  return {kLeft + unit * unitPixels_, LineTop(line) + 0.5 * rowPixels_};
}

QPointF CanvasLayout::PixelOf(RowPosition position) const {
  return {kLeft + position.unit * unitPixels_, LineTop(0) + position.row * rowPixels_};
}

QPointF CanvasLayout::PixelOf(Strip strip, RowPosition position) const {
  return PixelOf({position.row + StripFirstLine(strip), position.unit});
}

std::optional<RowPosition> CanvasLayout::At(QPointF pixel) const {
  const QRect rows = LineRows(0, kFrameLines);
  // The right and bottom edges are exclusive, so a pixel just past the last row has no place.
  if (pixel.x() < rows.left() || pixel.x() >= rows.left() + rows.width() || pixel.y() < rows.top() ||
      pixel.y() >= rows.top() + rows.height())
    return std::nullopt;
  return InFrame(pixel);
}

RowPosition CanvasLayout::InFrame(QPointF pixel) const {
  const double row = (pixel.y() - LineTop(0)) / rowPixels_;
  const double unit = (pixel.x() - kLeft) / unitPixels_;
  // Stopping just short of the end keeps the truncated row at most kFrameLines - 1.
  return {std::clamp(row, 0.0, kFrameLines - 1e-6), std::clamp(unit, 0.0, unitsShown_ - 1e-6)};
}

}  // namespace qf::gui
