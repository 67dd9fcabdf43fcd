#include "CellReadout.h"

#include "CellDescription.h"
#include "Machines.h"

namespace qf::gui {

QString DescribeCell(const BorderDocument& document, Strip strip, int row, int unit) {
  const BorderImage& picture = document.Picture(strip);
  return QString::fromStdString(
      CellTextAtUnit(picture, document.Palette(), document.Timing(), strip, row, unit));
}

// The last row of the bottom strip full of cells of the longest slot and
// colour names, each cell as every machine writes it (or never does), and
// the words for a spacer and for a place after the cells.
QStringList WidestReadouts() {
  BorderImage picture;
  for (int column = 0; column < kColumns; ++column) picture.SetCell(column, kRows - 1, 0);
  PaletteColours palette{};
  palette[0] = 3;  // Magenta, the longest colour name
  const int row = kRows - 1;
  QStringList texts;
  for (const MachineDescription& machine : Machines()) {
    for (int column = 0; column < kColumns; ++column) {
      texts << QString::fromStdString(CellText(picture, palette, Strip::Bottom, row, column) +
                                      CellWriteText(picture, row, column, machine.model));
    }
  }
  picture.SetCell(kColumns - 1, row, SpacerCode);
  texts << QString::fromStdString(CellText(picture, palette, Strip::Bottom, row, kColumns - 1));
  constexpr int kBeyondEveryRow = 4 * kColumns;
  texts << QString::fromStdString(
      CellTextAtUnit(picture, palette, TimingModel::Spectrum48K, Strip::Bottom, row, kBeyondEveryRow));
  return texts;
}

}  // namespace qf::gui
