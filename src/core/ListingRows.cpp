#include "ListingRows.h"

#include <string>

#include "ListingText.h"

namespace qf::listing {

namespace {

constexpr std::string_view kOutByRegister[kSlotCount] = {
    "out   (c),a", "out   (c),b", "out   (c),d", "out   (c),e", "out   (c),h", "out   (c),l"};

void AppendNops(int count, Listing& listing) {
  for (int i = 0; i < count; ++i) listing.push_back(Code("nop"));
}

// The T-states of one cell's lines. A value that is neither a colour cell nor
// a spacer emits nothing and takes no time.
int CellTime(uint8_t value, const RowTiming& timing) {
  if (value < kSlotCount) return timing.outTime + timing.nopsAfterOut * kNopTime;
  if (value == SpacerCode) return timing.nopsPerUnit * kNopTime;
  return 0;
}

void AppendCell(uint8_t value, const RowTiming& timing, Listing& listing) {
  if (value < kSlotCount) {
    listing.push_back(Code(kOutByRegister[value]));
    AppendNops(timing.nopsAfterOut, listing);
  } else if (value == SpacerCode) {
    AppendNops(timing.nopsPerUnit, listing);
  }
}

// Keeps writing the Background colour while a whole out still fits into the
// scan line, then pads the rest with nops.
void AppendFill(int time, const RowTiming& timing, Listing& listing) {
  while (time < timing.lineLength) {
    if (time > timing.lineLength - timing.outTime) {
      AppendNops(timing.nopsPerUnit, listing);
      time += timing.nopsPerUnit * kNopTime;
    } else {
      listing.push_back(Code("out   (c),a  " + std::string(kHiddenFillComment)));
      time += timing.outTime;
    }
  }
}

void AppendRowBlock(const BorderImage& picture, int row, const RowTiming& timing, Listing& listing) {
  const std::vector<int> starts = RowCellStarts(picture, row, timing);
  int time = 0;
  for (size_t column = 0; column < starts.size(); ++column) {
    const uint8_t value = picture.Cell(static_cast<int>(column), row);
    AppendCell(value, timing, listing);
    time = starts[column] + CellTime(value, timing);
  }
  AppendFill(time, timing, listing);
}

}  // namespace

const RowTiming& RowTimingFor(TimingModel model) {
  switch (model) {
    case TimingModel::Spectrum128K:
      return kSpectrum128KRows;
    case TimingModel::SamCoupe:
      return kSamRows;
    default:
      return kSpectrum48KRows;
  }
}

std::vector<int> RowCellStarts(const BorderImage& picture, int row, const RowTiming& timing) {
  std::vector<int> starts;
  int time = 0;
  for (int column = 0; column < kColumns && time < timing.cellsEnd; ++column) {
    starts.push_back(time);
    time += CellTime(picture.Cell(column, row), timing);
  }
  return starts;
}

std::optional<int> RowCellAt(const BorderImage& picture, int row, int offset, const RowTiming& timing) {
  if (offset < 0) return std::nullopt;
  const std::vector<int> starts = RowCellStarts(picture, row, timing);
  for (size_t column = 0; column < starts.size(); ++column) {
    const int end = starts[column] + CellTime(picture.Cell(static_cast<int>(column), row), timing);
    if (offset < end) return static_cast<int>(column);
  }
  return std::nullopt;
}

void AppendRowBlocks(const BorderImage& picture, std::string_view captionPrefix, const RowTiming& timing,
                     Listing& listing) {
  for (int row = 0; row < kRows; ++row) {
    listing.push_back(Code(std::string(captionPrefix) + DecimalText(row)));
    AppendRowBlock(picture, row, timing, listing);
    listing.emplace_back();
  }
}

}  // namespace qf::listing
