#include "DesignListing.h"

namespace qf {

ListingRecords GenerateDesignRecords(const Design& design) {
  const DesignFrame& first = design.frames.front();
  return GenerateListingRecords(first.top, first.bottom, design.OptionsFor(0));
}

Listing GenerateDesignListing(const Design& design) { return ListingText(GenerateDesignRecords(design)); }

}  // namespace qf
