#pragma once
// The exports of a design: its routine assembled in memory, its listing, the
// image its machine makes and an emulator snapshot. Each merges every
// frame's top picture first (ExportedDesign), applies the still exports'
// rules and refusals, and refuses a design whose code does not fit the
// machine's memory, saying how many of its frames would.

#include <string>

#include "AssembledRoutine.h"
#include "Design.h"
#include "ExportFlows.h"
#include "MarrowUtils.h"
#include "SnapshotImage.h"

namespace qf {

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

Outcome SaveDesignListing(const Design& design, const std::string& path);
ExportResult ExportDesignImage(const Design& design, const std::string& path);
ExportResult ExportDesignSnapshot(const Design& design, const std::string& path, SnapshotFormat format);
// A TR-DOS disk for a machine that has one (the Pentagon): a .trd or .scl,
// as path's extension says, holding the routine the tape would load.
ExportResult ExportDesignTrdos(const Design& design, const std::string& path);

}  // namespace qf
