#pragma once
// Where the design canvas draws things: every line of the TV frame from the
// top down, each row `rowPixels` high, the strips' bands among them where the
// frame has them, and along every row one unit of time `unitPixels` wide, so
// each cell is as wide as the time the routine spends on it. Positions in
// pixels map to places on the whole frame's picture (frame line and unit,
// with fractions), which is what the picture model's strokes and tools take.

#include <QPointF>
#include <QRect>
#include <optional>

#include "BorderDocument.h"
#include "RowGuides.h"
#include "Stroke.h"

namespace qf::gui {

inline constexpr int kMinRowPixels = 1;
inline constexpr int kMaxRowPixels = 32;
inline constexpr int kDefaultRowPixels = 12;
// Narrower than this, a spacer's mark could not be seen.
inline constexpr int kMinUnitPixels = 8;

class CanvasLayout {
 public:
  static constexpr int kLeft = 120;     // the bands' names and the line numbers
  static constexpr int kNumbers = 32;   // the line numbers' part of it, next to the rows
  static constexpr int kHeader = 24;    // the bar of what the TV shows
  static constexpr int kFooter = 6;
  static constexpr int kRight = 8;

  // The widest layout whose rows fit `width` pixels, never narrower than kMinUnitPixels a unit.
  static CanvasLayout Fit(int rowPixels, int width, const RowGuides& guides);
  // The largest row height at which every line fits `height` pixels, kMinRowPixels at the least.
  static int RowPixelsToFit(int height);

  int RowPixels() const { return rowPixels_; }
  int UnitPixels() const { return unitPixels_; }
  // Units shown along a row: the scan line, and a little past its end.
  double UnitsShown() const { return unitsShown_; }
  int Width() const;
  int Height() const;
  // Height taken by everything but the rows, for fitting a zoom to a window.
  static int FixedHeight() { return kHeader + kFooter; }

  // y of a frame line's top; a strip's row 0 is its band's first line.
  int LineTop(int line) const { return kHeader + line * rowPixels_; }
  int StripTop(Strip strip) const { return LineTop(StripFirstLine(strip)); }
  // The rows of `count` lines from `first`, across the shown units.
  QRect LineRows(int first, int count) const;
  int X(double unit) const { return kLeft + static_cast<int>(unit * unitPixels_ + (unit < 0 ? -0.5 : 0.5)); }
  // The centre of a unit of a frame line, or of a strip's row, for tests and tools that aim at a cell.
  QPointF PointAt(int line, double unit) const;
  QPointF PointAt(Strip strip, int row, double unit) const { return PointAt(StripFirstLine(strip) + row, unit); }
  // The pixel of a place on the frame, or on a strip's rows.
  QPointF PixelOf(RowPosition position) const;
  QPointF PixelOf(Strip strip, RowPosition position) const;

  // The place on the frame under a pixel, when it lies on the rows.
  std::optional<RowPosition> At(QPointF pixel) const;
  // The place on the frame nearest a pixel: a drag that leaves the rows keeps to their edge.
  RowPosition InFrame(QPointF pixel) const;

 private:
  int rowPixels_ = kDefaultRowPixels;
  int unitPixels_ = 16;
  double unitsShown_ = 60;
};

}  // namespace qf::gui
