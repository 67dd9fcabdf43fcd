#pragma once
// Where each border write of a generated routine comes from. A still
// routine runs every "out" line of its listing once a frame, in listing
// order (the strips' row blocks are unrolled, and their waits hold no out;
// a whole frame's loop of equal lines is listed once per line), so the
// n-th border write of a whole frame is the n-th out listed. A design's
// routine runs, in each TV frame, the out lines of one picture code: those
// whose records name that picture. The records say which strip row each
// write paints and when, counted from the start of that row's block.

#include <optional>
#include <vector>

#include "BorderImage.h"
#include "Listing.h"

namespace qf {

struct ListingOut {
  // None for the writes outside the row blocks: the frame start's
  // Background and a wait's write before the bottom rows.
  std::optional<Strip> strip;
  int row = 0;
  int blockOffset = 0;  // T-states from the start of the row's block to the start of the out
  bool fill = false;    // a Background write of the fill after the row's cells
  int picture = 0;      // the picture code of the write (ListingLine::picture)
  // In a routine that paints the whole frame, the frame line the write
  // paints; a loop's writes are listed once for each line it runs.
  std::optional<int> frameLine;
};

// Every border write of a listing's records, in order.
std::vector<ListingOut> ListingOuts(const ListingRecords& records);
// Those of one picture code: the writes of a TV frame that shows it.
std::vector<ListingOut> ListingOuts(const ListingRecords& records, int picture);

// The column of `picture` whose time in row `row`'s block covers `offset`
// T-states from the block's start, as the generator of `model` lays the
// block out: a colour cell or a spacer. Nothing before the block or once
// the row's cells have ended. Merging spacer runs keeps every cell's start
// unit, so the document's unmerged top picture answers for the merged one.
std::optional<int> CellAtBlockOffset(const BorderImage& picture, int row, int offset, TimingModel model);

}  // namespace qf
