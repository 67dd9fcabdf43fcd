#pragma once
// The words for the cell under the pointer, shown by the strips and the
// design canvas alike: strip, row, cell, its colour or that it is a spacer,
// and when the routine writes its colour, in core's words (CellDescription),
// which the TV preview's readout shares.

#include <QString>
#include <QStringList>

#include "BorderDocument.h"

namespace qf::gui {

// `unit` counts along the row from its start, as the picture's cells are laid out.
QString DescribeCell(const BorderDocument& document, Strip strip, int row, int unit);

// The longest words DescribeCell gives, of each kind, for a line that must show any of them whole.
QStringList WidestReadouts();

}  // namespace qf::gui
