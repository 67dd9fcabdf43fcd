#pragma once
// The routine that plays a design. Every TV frame draws the rows of the
// design frame on screen exactly as that frame's still routine draws them;
// the move to the next design frame is made between TV frames. A design of
// one frame gives the still listing, line for line.

#include "Design.h"
#include "Listing.h"

namespace qf {

// The records of the design's routine, for the machine of design.timing. The
// pictures are taken as they are: the caller passes ExportedDesign(design).
ListingRecords GenerateDesignRecords(const Design& design);

// The text of GenerateDesignRecords.
Listing GenerateDesignListing(const Design& design);

}  // namespace qf
