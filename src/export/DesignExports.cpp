#include "DesignExports.h"

#include "DesignListing.h"
#include "ExportSteps.h"
#include "ImageExports.h"
#include "Machines.h"

namespace qf {
namespace {

using exportsteps::Asker;

AssembledRoutine RefusedRoutine(const Design& design, Outcome outcome) {
  AssembledRoutine refused;
  refused.outcome = std::move(outcome);
  refused.org = ListingOrgValue(design.org);
  return refused;
}

// The design's routine assembled and checked by the rules of its machine's
// image; the pictures are taken as they are.
AssembledRoutine AssembleExported(const Design& exported, Asker asker) {
  for (const DesignFrame& frame : exported.frames) {
    if (Outcome palette = exportsteps::CheckPaletteComplete(frame.palette, asker); !palette.ok())
      return RefusedRoutine(exported, std::move(palette));
  }
  if (exported.frames.size() > 1) {
    return RefusedRoutine(exported, exportsteps::Refusal("A design of several frames cannot be assembled yet.", asker));
  }
  const MachineDescription& machine = MachineFor(exported.timing);
  ListingRecords records = GenerateDesignRecords(exported);
  AssembledRoutine routine = exportsteps::AssembleForImage(ListingText(records), exported.org,
                                                           exportsteps::RulesFor(machine), &machine, asker);
  routine.records = std::move(records);
  return routine;
}

}  // namespace

DesignSize MeasureDesign(const Design& design) {
  const AssembledRoutine routine = AssembleExported(ExportedDesign(design), Asker::InMemory);
  DesignSize size;
  size.codeBytes = static_cast<int32_t>(routine.code.size());
  size.roomBytes = static_cast<int32_t>(exportsteps::kInterruptArea - routine.org);
  size.framesThatFit = size.Fits() ? static_cast<int>(design.frames.size()) : 0;
  return size;
}

AssembledRoutine AssembleDesign(const Design& design) {
  return AssembleExported(ExportedDesign(design), Asker::InMemory);
}

Outcome SaveDesignListing(const Design& design, const std::string& path) {
  if (design.frames.size() > 1) return Outcome::Failure("A design of several frames cannot be saved yet.");
  return WriteListingFile(path, GenerateDesignListing(ExportedDesign(design)));
}

ExportResult WriteDesignImage(const Design& exported, const std::string& path) {
  const MachineDescription& machine = MachineFor(exported.timing);
  return exportsteps::WriteAssembled(path, AssembleExported(exported, Asker::Export), exportsteps::RulesFor(machine));
}

ExportResult WriteDesignSnapshot(const Design& exported, const std::string& path, SnapshotFormat format) {
  const MachineDescription& machine = MachineFor(exported.timing);
  if (auto refusal = exportsteps::SnapshotRefusal(machine)) return exportsteps::Refused(*refusal);
  return exportsteps::WriteAssembled(path, AssembleExported(exported, Asker::Export), exportsteps::RulesFor(machine),
                                     exportsteps::SnapshotWriter(exported.timing, format));
}

ExportResult ExportDesignImage(const Design& design, const std::string& path) {
  return WriteDesignImage(ExportedDesign(design), path);
}

ExportResult ExportDesignSnapshot(const Design& design, const std::string& path, SnapshotFormat format) {
  return WriteDesignSnapshot(ExportedDesign(design), path, format);
}

}  // namespace qf
