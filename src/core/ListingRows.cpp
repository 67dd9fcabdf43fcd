#include "ListingRows.h"

#include <string>

#include "ListingText.h"

namespace qf::listing {

namespace {

constexpr std::string_view kOutByRegister[kSlotCount] = {
    "out   (c),a", "out   (c),b", "out   (c),d", "out   (c),e", "out   (c),h", "out   (c),l"};

// The T-states of one cell's lines. A value that is neither a colour cell nor
// a spacer emits nothing and takes no time.
int CellTime(uint8_t value, const RowTiming& timing) {
  if (value < kSlotCount) return timing.outTime + timing.nopsAfterOut * kNopTime;
  if (value == SpacerCode) return timing.nopsPerUnit * kNopTime;
  return 0;
}

// Appends the lines of one row's block, each with its place and time.
class BlockWriter {
 public:
  BlockWriter(Strip strip, int row, ListingRecords& listing) : strip_(strip), row_(row), listing_(listing) {}

  int Time() const { return time_; }

  void Add(std::string_view instruction, int tStates, std::optional<int> column, bool writesBorder) {
    ListingLine line(Code(instruction));
    line.writesBorder = writesBorder;
    line.place = RowPlace{strip_, row_, column, time_, tStates, std::nullopt, 1};
    listing_.push_back(std::move(line));
    time_ += tStates;
  }

  void AddNops(int count, std::optional<int> column) {
    for (int i = 0; i < count; ++i) Add("nop", kNopTime, column, false);
  }

 private:
  Strip strip_;
  int row_;
  ListingRecords& listing_;
  int time_ = 0;
};

void AppendCell(uint8_t value, int column, const RowTiming& timing, BlockWriter& block) {
  if (value < kSlotCount) {
    block.Add(kOutByRegister[value], timing.outTime, column, true);
    block.AddNops(timing.nopsAfterOut, column);
  } else if (value == SpacerCode) {
    block.AddNops(timing.nopsPerUnit, column);
  }
}

// Keeps writing the Background colour while a whole out still fits into the
// scan line, then pads the rest with nops.
void AppendFill(const RowTiming& timing, BlockWriter& block) {
  while (block.Time() < timing.lineLength) {
    if (block.Time() > timing.lineLength - timing.outTime) {
      block.AddNops(timing.nopsPerUnit, std::nullopt);
    } else {
      block.Add("out   (c),a  " + std::string(kHiddenFillComment), timing.outTime, std::nullopt, true);
    }
  }
}

void AppendRowBlock(const BorderImage& picture, Strip strip, int row, const RowTiming& timing,
                    ListingRecords& listing) {
  BlockWriter block(strip, row, listing);
  const size_t cells = RowCellStarts(picture, row, timing).size();
  for (size_t column = 0; column < cells; ++column) {
    AppendCell(picture.Cell(static_cast<int>(column), row), static_cast<int>(column), timing, block);
  }
  AppendFill(timing, block);
}

}  // namespace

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

void AppendRowBlocks(const BorderImage& picture, Strip strip, const RowTiming& timing, ListingRecords& listing) {
  const std::string_view caption = strip == Strip::Top ? kTopRowCaption : kBottomRowCaption;
  for (int row = 0; row < kRows; ++row) {
    listing.push_back(Code(std::string(caption) + DecimalText(row)));
    AppendRowBlock(picture, strip, row, timing, listing);
    listing.emplace_back();
  }
}

}  // namespace qf::listing
