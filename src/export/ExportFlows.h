#pragma once
// The export flows the window and the command line run on their document:
// the routine assembled in memory (for the preview), the written .asm
// listing, and the image the document's machine makes. The steps beneath
// them, for pictures and options or a listing, are in ImageExports.h.

#include <string>
#include <vector>

#include "AssembledRoutine.h"
#include "BorderDocument.h"
#include "BorderImage.h"
#include "Design.h"
#include "DocumentDesign.h"
#include "Listing.h"
#include "MarrowUtils.h"
#include "OrgRules.h"
#include "SnapshotImage.h"

namespace qf {

struct ExportResult {
  Outcome outcome;                              // the text to show when the export failed
  std::vector<std::string> assemblerMessages;   // every message the assembler sent, in order
  int32_t codeLength = 0;                       // bytes of code in the image
};

// Each document flow below runs the document's design (DocumentDesign.h)
// through its design flow (DesignExports.h).

// The document's routine as its export would assemble it (the top picture
// merged, the image kind of its timing model), with no file written. A
// refusal gives the export's reason without its "No file was written.".
AssembledRoutine AssembleDocument(const BorderDocument& document);

// The window's and the command line's exports of a document: each merges the
// top picture's spacer runs, then writes the listing, or the image that the
// timing model makes (a tape for the Spectrum models, a disk for the SAM).
Outcome SaveDocumentListing(BorderDocument& document, const std::string& path);
ExportResult ExportDocumentImage(BorderDocument& document, const std::string& path);
// The same for an emulator snapshot of a Spectrum model (see ExportSnapshot).
ExportResult ExportDocumentSnapshot(BorderDocument& document, const std::string& path, SnapshotFormat format);
// The same for a TR-DOS disk (.trd or .scl) of a machine that has one (see ExportDesignTrdos).
ExportResult ExportDocumentTrdos(BorderDocument& document, const std::string& path);

}  // namespace qf
