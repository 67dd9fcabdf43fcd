#include "ImageExports.h"

#include "ExportSteps.h"

namespace qf {

ExportResult ExportListingImage(const std::string& path, const Listing& listing, int32_t org, ImageKind kind) {
  const exportsteps::ImageRules rules = exportsteps::RulesFor(FirstMachineWithImage(kind));
  return exportsteps::WriteAssembled(
      path, exportsteps::AssembleForImage(listing, org, rules, nullptr, exportsteps::Asker::Export), rules);
}

}  // namespace qf
