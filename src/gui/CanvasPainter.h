#pragma once
// Draws the design canvas: both pictures with every cell at the time the
// routine writes it, spacers as narrow marks, the cells the routine never
// writes hatched, the part of the line the TV shows, the line's end, the
// grid, the selected rows and the outline of a line or rectangle being drawn;
// with the onion skin, the colours the frame before the current one painted
// show faintly where the current one shows Background, as a paint program
// shows the frame before under the empty parts of a picture; the current
// frame's own colours are never dimmed (the first frame's is the last, as
// the loop plays).

#include <QLineF>
#include <QPainter>
#include <optional>

#include "BorderDocument.h"
#include "CanvasLayout.h"
#include "PictureTools.h"
#include "RowGuides.h"

namespace qf::gui {

// Whole lines of the frame, first to last.
struct RowSelection {
  RowRange rows;
};

struct CanvasMarks {
  bool grid = true;
  bool onionSkin = false;
  std::optional<RowSelection> selection;
  std::optional<QLineF> line;    // a line being drawn
  std::optional<QRectF> rectangle;  // a rectangle being drawn
};

// Paints what of the canvas lies in `exposed`.
void PaintCanvas(QPainter& painter, const QRect& exposed, const CanvasLayout& layout, const BorderDocument& document,
                 const RowGuides& guides, const CanvasMarks& marks);

}  // namespace qf::gui
