#include "ListingOuts.h"

#include <string_view>

#include "ListingRows.h"
#include "MarrowUtils.h"

namespace qf {
namespace {

// The instruction of a listing line: the text after a label, trimmed.
std::string_view Instruction(std::string_view line) {
  if (!line.empty() && line[0] != ' ' && line[0] != ';') {
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) line.remove_prefix(colon + 1);
  }
  return Trim(line);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The row block being read: a caption starts it, an empty line ends it.
struct Block {
  bool open = false;
  Strip strip = Strip::Top;
  int row = 0;
};

// A row block's caption: the strip and the row number after the caption text.
Block Caption(std::string_view text) {
  for (const auto& [caption, strip] : {std::pair{listing::kTopRowCaption, Strip::Top},
                                       std::pair{listing::kBottomRowCaption, Strip::Bottom}}) {
    if (!StartsWith(text, caption)) continue;
    const std::optional<int32_t> row = TextToInteger(text.substr(caption.size()));
    if (row && *row >= 0 && *row < kRows) return {true, strip, static_cast<int>(*row)};
  }
  return {};
}

}  // namespace

std::vector<ListingOut> ListingOuts(const Listing& listing, TimingModel model) {
  const listing::RowTiming& timing = listing::RowTimingFor(model);
  std::vector<ListingOut> outs;
  Block block;
  int time = 0;
  for (const std::string& line : listing) {
    const std::string_view text = Instruction(line);
    if (text.empty()) {
      block.open = false;  // every row block ends with an empty line
      continue;
    }
    if (const Block caption = Caption(text); caption.open) {
      block = caption;
      time = 0;
      continue;
    }
    if (StartsWith(text, "out ")) {
      ListingOut out;
      if (block.open) {
        out.strip = block.strip;
        out.row = block.row;
        out.blockOffset = time;
        out.fill = text.find(listing::kHiddenFillComment) != std::string_view::npos;
      }
      outs.push_back(out);
      time += timing.outTime;
    } else if (text == "nop") {
      time += listing::kNopTime;
    }
  }
  return outs;
}

std::optional<int> CellAtBlockOffset(const BorderImage& picture, int row, int offset, TimingModel model) {
  if (row < 0 || row >= kRows) return std::nullopt;
  return listing::RowCellAt(picture, row, offset, listing::RowTimingFor(model));
}

}  // namespace qf
