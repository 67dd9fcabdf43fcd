/*
 * Connects a picture pair, a ready listing or an edited document to the design and assembly steps
 * that do the work and check the rules. Pictures with their options, and documents, first become a
 * design, while a ready listing goes straight to assembly. The document flows that write a file
 * merge the top picture's spacer runs in the caller's own document, which can therefore be changed
 * even when the export is then refused.
 */
#include "ExportFlows.h"

#include "DesignExports.h"
#include "ExportSteps.h"
#include "ImageExports.h"

namespace qf {

using exportsteps::Asker;

ExportResult ExportImage(const std::string& path, const BorderImage& TopBorder, const BorderImage& BottomBorder,
                         const ListingOptions& options) {
  return WriteDesignImage(StillDesign(TopBorder, BottomBorder, options), path);
}

ExportResult ExportSnapshot(const std::string& path, const BorderImage& TopBorder, const BorderImage& BottomBorder,
                            const ListingOptions& options, SnapshotFormat format) {
  return WriteDesignSnapshot(StillDesign(TopBorder, BottomBorder, options), path, format);
}

Outcome SaveListing(const std::string& path, const BorderImage& TopBorder, const BorderImage& BottomBorder,
                    const ListingOptions& options) {
  return WriteListingFile(path, GenerateListing(TopBorder, BottomBorder, options));
}

// The rules come from the image kind alone. No machine is passed, so the check for contended
// memory is skipped.
ExportResult ExportListingImage(const std::string& path, const Listing& listing, const std::string& orgText,
                                ImageKind kind) {
  const exportsteps::ImageRules rules = exportsteps::RulesForKind(kind);
  return exportsteps::WriteAssembled(
      path, exportsteps::AssembleForImage(listing, orgText, rules, nullptr, Asker::Export), rules);
}

// The document is const here, so a preview leaves its spacer runs as they stand.
AssembledRoutine AssembleDocument(const BorderDocument& document) { return AssembleDesign(DocumentDesign(document)); }

Outcome SaveDocumentListing(BorderDocument& document, const std::string& path) {
  // Must come before DocumentDesign reads the document, or the design would be built from unmerged
  // runs.
  document.MergeTopSpacerRuns();
  return SaveDesignListing(DocumentDesign(document), path);
}

ExportResult ExportDocumentSnapshot(BorderDocument& document, const std::string& path, SnapshotFormat format) {
  document.MergeTopSpacerRuns();
  return ExportDesignSnapshot(DocumentDesign(document), path, format);
}

ExportResult ExportDocumentImage(BorderDocument& document, const std::string& path) {
  document.MergeTopSpacerRuns();
  return ExportDesignImage(DocumentDesign(document), path);
}

ExportResult ExportDocumentTrdos(BorderDocument& document, const std::string& path) {
  document.MergeTopSpacerRuns();
  return ExportDesignTrdos(DocumentDesign(document), path);
}

}  // namespace qf
