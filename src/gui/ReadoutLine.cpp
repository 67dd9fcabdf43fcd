#include "ReadoutLine.h"

#include <QLabel>

#include "CellReadout.h"
#include "ControlFactory.h"
#include "StripRender.h"
#include "WindowText.h"

namespace qf::gui {

ReadoutLine::ReadoutLine(QWidget* window, const BorderDocument& document) : document_(document) {
  // In the free band between the strips: it moves no control.
  lblCellInfo = MakeLabel(window, "lblCellInfo", QString(), {8, 222, 720, 14}, false);
}

void ReadoutLine::ShowPointer(Strip strip, int x, int y) {
  if (x < 0 || x >= kStripViewWidth || y < 0 || y >= kStripViewHeight) {
    PointerLeft();
    return;
  }
  hover_ = Hover{strip, x, y};
  lblCellInfo->setText(DescribeCell(document_, strip, y / kViewPixelsPerRow, x / kViewPixelsPerUnit));
  lblCellInfo->setToolTip(QString());
}

void ReadoutLine::PointerLeft() {
  if (!hover_) return;
  hover_.reset();
  lblCellInfo->clear();
}

void ReadoutLine::ShowReport(const QString& text) {
  hover_.reset();
  lblCellInfo->setText(WindowText(text));
  // A long report may not fit the line; the tooltip holds all of it.
  lblCellInfo->setToolTip(WindowText(text));
}

void ReadoutLine::DocumentChanged() {
  if (hover_) ShowPointer(hover_->strip, hover_->x, hover_->y);
}

}  // namespace qf::gui
