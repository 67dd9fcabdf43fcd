#pragma once
// The exports of a design, which every routine goes through: a still
// picture pair is a design of one frame. Its routine assembled in memory,
// its listing, the image its machine makes and an emulator snapshot. Each
// merges every frame's top picture first (ExportedDesign), applies the
// rules and refusals of its machine's image, and refuses a design whose
// code does not fit the machine's memory, saying how many of its frames
// would. Each says what it did: the address the code went to, the code's
// size and what the user must be told.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AssembledRoutine.h"
#include "Design.h"
#include "MarrowUtils.h"
#include "SnapshotImage.h"

namespace qf {

struct ExportResult {
  Outcome outcome;                              // the text to show when the export failed
  std::vector<std::string> assemblerMessages;   // every message the assembler sent, in order
  int32_t codeLength = 0;                       // bytes of code in the image, or that a listing assembles to
  int32_t org = kDefaultOrg;                    // the address the code was assembled for
  // A listing is written where an image would be refused (the user may
  // relocate it): why an image of its code would be refused, and what the
  // listing was written with that its user must know.
  std::optional<std::string> codeRefusal;
  std::vector<std::string> warnings;
};

// How big the design's code is and how much room its machine gives it.
struct DesignSize {
  int32_t codeBytes = 0;   // bytes of the assembled routine
  int32_t roomBytes = 0;   // bytes from the Org to the end of the memory the code may use
  int framesThatFit = 0;   // how many of the design's frames, from the first, fit that room
  bool Fits() const { return codeBytes <= roomBytes; }
};

DesignSize MeasureDesign(const Design& design);

// The routine as the exports would assemble it, with no file written; a
// refusal gives the export's reason without its "No file was written.".
AssembledRoutine AssembleDesign(const Design& design);

// Whether the image the design's machine makes would be written, checked
// before a file is named: the export's refusal in the export's own words
// (ExportDesignImage's, which a snapshot shares), or success. Nothing is
// written. A TR-DOS disk adds a rule of its own once its name is known.
Outcome CheckImageExport(const Design& design);

// Why every image of the machine refuses code at `org`, whatever the code:
// the machine's own rule, the lowest Org its loader can clear down to, or
// contended memory; in the in-memory words. Nothing when the Org is placed well.
std::optional<std::string> OrgRefusal(TimingModel model, int32_t org);

// The listing: written for any Org (ExportResult::codeRefusal tells why an
// image of the code would be refused), but refused when its routine can run
// nowhere: a palette slot without a colour, a still routine that would reach
// the interrupt table at $FE00, or a design whose code cannot fit its machine.
ExportResult SaveDesignListing(const Design& design, const std::string& path);
// The image the design's machine makes (a tape for the Spectrum models, a disk for the SAM).
ExportResult ExportDesignImage(const Design& design, const std::string& path);
// Spectrum models: assembled as for a tape, with the tape's rules and
// refusals, and written as a snapshot of the machine the tape's loader
// leaves (LoaderMachine.h) in the format asked for. A machine that boots
// from a disk is refused: its disk image is the way to run it.
ExportResult ExportDesignSnapshot(const Design& design, const std::string& path, SnapshotFormat format);
// A TR-DOS disk for a machine that has one (the Pentagon): a .trd or .scl,
// as path's extension says, holding the routine the tape would load.
ExportResult ExportDesignTrdos(const Design& design, const std::string& path);

}  // namespace qf
