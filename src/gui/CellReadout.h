#pragma once
// The words for the cell under the pointer, shown by the strips and the
// design canvas alike: strip and row (the canvas names the frame line, and
// the strip's row on a band), cell, its colour or that it is a spacer,
// and when the routine writes its colour, in core's words (CellDescription),
// which the TV preview's readout shares.

#include <QString>
#include <QStringList>

#include "BorderDocument.h"

namespace qf::gui {

// `unit` counts along the row from its start, as the picture's cells are laid out.
QString DescribeCell(const BorderDocument& document, Strip strip, int row, int unit);

// The same for a line of the current frame's whole picture; a cell behind
// the paper is told so, as the TV does not show it.
QString DescribeLine(const BorderDocument& document, int line, int unit, bool behindPaper);

// The longest words DescribeLine gives, of each kind, for a line that must show any of them whole.
QStringList WidestReadouts();

}  // namespace qf::gui
