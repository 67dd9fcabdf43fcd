#include "CellDescription.h"

namespace qf {

std::string StripRowText(Strip strip, int row) {
  return std::string(strip == Strip::Top ? "Top" : "Bottom") + " strip, row " + std::to_string(row);
}

namespace {

// "<where>, cell 2: Colour 5 (Cyan)" for the cell at column, row of the picture.
std::string CellWords(const std::string& where, const BorderImage& picture, const PaletteColours& palette, int row,
                      int column) {
  std::string text = where + ", cell " + std::to_string(column) + ": ";
  const uint8_t value = picture.Cell(column, row);
  if (value >= kSlotCount) return text + "spacer, keeps the colour written before it";
  text += kSlotNames[value];
  const int colour = palette[value];
  if (colour >= 0 && colour < static_cast<int>(kSpectrumColourNames.size())) {
    text += " (" + std::string(kSpectrumColourNames[static_cast<size_t>(colour)]) + ")";
  }
  return text;
}

std::string CellWordsAtUnit(const std::string& where, const BorderImage& picture, const PaletteColours& palette,
                            TimingModel model, int row, int unit) {
  const std::optional<int> column = picture.FindCellAt(row, unit);
  if (!column) return where + ": past the last cell";
  return CellWords(where, picture, palette, row, *column) + CellWriteText(picture, row, *column, model);
}

}  // namespace

std::string CellText(const BorderImage& picture, const PaletteColours& palette, Strip strip, int row, int column) {
  return CellWords(StripRowText(strip, row), picture, palette, row, column);
}

std::string FrameLineText(int line) {
  std::string text = "Line " + std::to_string(line);
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    const int row = line - StripFirstLine(strip);
    if (row >= 0 && row < kRows)
      return text + " (" + (strip == Strip::Top ? "top" : "bottom") + " strip row " + std::to_string(row) + ")";
  }
  return BesidePaper(line) ? text + " (beside the paper)" : text;
}

std::string FrameCellText(const BorderImage& whole, const PaletteColours& palette, int line, int column) {
  return CellWords(FrameLineText(line), whole, palette, line, column);
}

std::string FrameCellTextAtUnit(const BorderImage& whole, const PaletteColours& palette, TimingModel model, int line,
                                int unit) {
  return CellWordsAtUnit(FrameLineText(line), whole, palette, model, line, unit);
}

std::string CellWriteText(const BorderImage& picture, int row, int column, TimingModel model) {
  if (picture.Cell(column, row) >= kSlotCount) return {};
  const std::optional<int> offset = CellWriteOffset(picture, row, column, model);
  return offset ? ", written at T+" + std::to_string(*offset) + " of the row" : ", past the end of the row: never written";
}

std::string CellTextAtUnit(const BorderImage& picture, const PaletteColours& palette, TimingModel model, Strip strip,
                           int row, int unit) {
  return CellWordsAtUnit(StripRowText(strip, row), picture, palette, model, row, unit);
}

}  // namespace qf
