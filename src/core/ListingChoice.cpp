#include "Listing.h"

#include "ListingModel.h"
#include "ListingRows.h"
#include "Machines.h"

namespace qf {

namespace {

// The highest load address that keeps the routine below the vector table at $FE00.
constexpr int kHighestOrg = 0xFDFF;
constexpr int kDefaultOrg = 40000;

}  // namespace

int ListingOrgValue(const std::string& orgText) {
  const std::optional<int32_t> value = TextToInteger(orgText);
  if (!value || *value < 0 || *value > kHighestOrg) return kDefaultOrg;
  return *value;
}

std::optional<std::string> OrgFallbackReason(const std::string& orgText) {
  const std::optional<int32_t> value = TextToInteger(orgText);
  const std::string fallback = "the code goes to " + std::to_string(kDefaultOrg) + ".";
  if (!value) {
    return "Org \"" + orgText + "\" is not a number (decimal, or hexadecimal after $, x or 0x): " + fallback;
  }
  if (*value < 0 || *value > kHighestOrg) {
    return "Org \"" + orgText + "\" is outside 0 to " + std::to_string(kHighestOrg) +
           ", the range that keeps the code below the interrupt table at $FE00: " + fallback;
  }
  return std::nullopt;
}

std::optional<int> CellWriteOffset(const BorderImage& picture, int row, int column, TimingModel model) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return std::nullopt;
  if (picture.Cell(column, row) >= kSlotCount) return std::nullopt;
  const std::vector<int> starts = listing::RowCellStarts(picture, row, MachineFor(model).rows);
  if (static_cast<size_t>(column) >= starts.size()) return std::nullopt;
  return starts[static_cast<size_t>(column)];
}

Listing ListingText(const ListingRecords& records) {
  Listing text;
  text.reserve(records.size());
  for (const ListingLine& line : records) text.push_back(line.text);
  return text;
}

ListingRecords GenerateListingRecords(const BorderImage& TopBorder, const BorderImage& BottomBorder,
                                      const ListingOptions& options) {
  const MachineDescription& machine = MachineFor(options.Timing);
  ListingRecords records;
  listing::AppendModelListing(TopBorder, BottomBorder, options, machine.listingModel(options.Palette, {}), machine.rows,
                              records);
  return records;
}

Listing GenerateListing(const BorderImage& TopBorder, const BorderImage& BottomBorder,
                        const ListingOptions& options) {
  return ListingText(GenerateListingRecords(TopBorder, BottomBorder, options));
}

}  // namespace qf
