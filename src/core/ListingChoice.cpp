#include "Listing.h"

#include "ListingModel.h"
#include "ListingRows.h"
#include "Machines.h"

namespace qf {

std::optional<int> CellWriteOffset(const BorderImage& picture, int row, int column, TimingModel model) {
  if (row < 0 || row >= picture.Rows() || column < 0 || column >= kColumns) return std::nullopt;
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
