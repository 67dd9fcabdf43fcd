#include "ListingOuts.h"

#include "ListingRows.h"
#include "Machines.h"

namespace qf {

std::vector<ListingOut> ListingOuts(const ListingRecords& records) {
  std::vector<ListingOut> outs;
  for (const ListingLine& line : records) {
    if (!line.writesBorder) continue;
    ListingOut out;
    out.picture = line.picture;
    if (line.place) {
      out.strip = line.place->strip;
      out.row = line.place->row;
      out.blockOffset = line.place->blockOffset;
      out.fill = !line.place->column;
    }
    outs.push_back(out);
  }
  return outs;
}

std::vector<ListingOut> ListingOuts(const ListingRecords& records, int picture) {
  std::vector<ListingOut> outs = ListingOuts(records);
  std::erase_if(outs, [picture](const ListingOut& out) { return out.picture != picture; });
  return outs;
}

std::optional<int> CellAtBlockOffset(const BorderImage& picture, int row, int offset, TimingModel model) {
  if (row < 0 || row >= kRows) return std::nullopt;
  return listing::RowCellAt(picture, row, offset, MachineFor(model).rows);
}

}  // namespace qf
