#include "Listing.h"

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

Listing GenerateListing(const BorderImage& TopBorder, const BorderImage& BottomBorder,
                        const ListingOptions& options) {
  Listing listing;
  switch (options.Timing) {
    case TimingModel::Pentagon:
      GeneratePentagonListing(TopBorder, BottomBorder, options, listing);
      break;
    case TimingModel::SamCoupe:
      GenerateSAMListing(TopBorder, BottomBorder, options, listing);
      break;
    default:
      GenerateSpectrumListing(TopBorder, BottomBorder, options, listing);
      break;
  }
  return listing;
}

}  // namespace qf
