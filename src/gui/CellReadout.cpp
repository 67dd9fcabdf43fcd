#include "CellReadout.h"

#include "CellDescription.h"
#include "Machines.h"

namespace qf::gui {
namespace {

// The TV never shows such a cell, so when it is written matters little.
const char* const kBehindPaper = ", behind the paper";

}  // namespace

QString DescribeCell(const BorderDocument& document, Strip strip, int row, int unit) {
  const BorderImage& picture = document.Picture(strip);
  return QString::fromStdString(
      CellTextAtUnit(picture, document.Palette(), document.Timing(), strip, row, unit));
}

QString DescribeLine(const BorderDocument& document, int line, int unit, bool behindPaper) {
  const BorderImage whole = document.WholePicture();
  const std::optional<int> column = whole.FindCellAt(line, unit);
  if (behindPaper && column)
    return QString::fromStdString(FrameCellText(whole, document.Palette(), line, *column) + kBehindPaper);
  return QString::fromStdString(FrameCellTextAtUnit(whole, document.Palette(), document.Timing(), line, unit));
}

// The last line of the bottom strip's band, and the last line beside the
// paper, full of cells of the longest slot and colour names, each cell as
// every machine writes it (or never does), and the words for a spacer and
// for a place after the cells.
QStringList WidestReadouts() {
  BorderImage whole(kFrameLines);
  PaletteColours palette{};
  palette[0] = 3;  // Magenta, the longest colour name
  const int bandLine = StripFirstLine(Strip::Bottom) + kRows - 1, besideLine = kPaperEndLine - 1;
  QStringList texts;
  for (const MachineDescription& machine : Machines()) {
    for (int unit = 0; unit < 3 * kColumns; unit += 3) {
      texts << QString::fromStdString(FrameCellTextAtUnit(whole, palette, machine.model, bandLine, unit));
      texts << QString::fromStdString(FrameCellTextAtUnit(whole, palette, machine.model, besideLine, unit));
    }
  }
  texts << QString::fromStdString(FrameCellText(whole, palette, besideLine, kColumns - 1) + kBehindPaper);
  whole.SetCell(kColumns - 1, bandLine, SpacerCode);
  texts << QString::fromStdString(
      FrameCellTextAtUnit(whole, palette, TimingModel::Spectrum48K, bandLine, 3 * (kColumns - 1)));
  constexpr int kBeyondEveryRow = 4 * kColumns;
  texts << QString::fromStdString(
      FrameCellTextAtUnit(whole, palette, TimingModel::Spectrum48K, bandLine, kBeyondEveryRow));
  return texts;
}

}  // namespace qf::gui
