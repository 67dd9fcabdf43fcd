#include "DesignExports.h"

#include <algorithm>
#include <optional>

#include "DesignListing.h"
#include "ExportSteps.h"
#include "Machines.h"
#include "OrgRules.h"
#include "TrdosSteps.h"

namespace qf {
namespace {

using exportsteps::Asker;
using exportsteps::LabelValues;

AssembledRoutine RefusedRoutine(const Design& design, Outcome outcome) {
  AssembledRoutine refused;
  refused.outcome = std::move(outcome);
  refused.org = design.org.address;
  return refused;
}

int32_t LabelValue(const LabelValues& labels, const std::string& name) {
  const auto found = labels.find(name);
  return found == labels.end() ? 0 : found->second;
}

// The code of the design's first frame alone: its still routine.
int64_t FirstFrameCodeBytes(const Design& exported) {
  const DesignFrame& first = exported.frames.front();
  const Listing listing = GenerateListing(first.top, first.bottom, exported.OptionsFor(0));
  const exportsteps::ImageRules rules = exportsteps::RulesFor(MachineFor(exported.timing));
  return static_cast<int64_t>(
      exportsteps::AssembleForImage(listing, exported.org.address, rules, nullptr, Asker::InMemory).code.size());
}

// How many frames from the first would fit `room`, from the labels of the
// whole routine's assembly: the routine of the first k frames (k of 2 or
// more) is the whole one less the later frames' records and the pictures
// only later frames show (DesignListing.h). One frame is the still routine.
int FramesThatFit(const Design& exported, int64_t codeBytes, int64_t room, const LabelValues& labels) {
  const int frames = static_cast<int>(exported.frames.size());
  if (codeBytes <= room) return frames;
  if (frames == 1) return 0;
  const std::vector<int> pictures = DesignPictureCodes(exported);
  const int pictureCount = *std::max_element(pictures.begin(), pictures.end());
  const int64_t recordBytes = LabelValue(labels, FrameRecordLabel(1)) - LabelValue(labels, FrameRecordLabel(0));
  const int64_t tableBytes =
      pictureCount < 2 ? 0 : LabelValue(labels, PictureTableLabel(2)) - LabelValue(labels, PictureTableLabel(1));
  auto pictureBytes = [&](int picture) {
    const std::string end = picture == pictureCount ? FrameRecordLabel(0) : PictureCodeLabel(picture + 1);
    return static_cast<int64_t>(LabelValue(labels, end) - LabelValue(labels, PictureCodeLabel(picture)));
  };
  // Dropping frames from the end, and with them each picture no earlier frame shows.
  int64_t size = codeBytes;
  int shownPictures = pictureCount;
  for (int kept = frames - 1; kept >= 2; --kept) {
    size -= recordBytes;
    const int needed = *std::max_element(pictures.begin(), pictures.begin() + kept);
    for (; shownPictures > needed; --shownPictures) size -= pictureBytes(shownPictures) + tableBytes;
    if (size <= room) return kept;
  }
  return FirstFrameCodeBytes(exported) <= room ? 1 : 0;
}

std::string FrameCountText(int frames) {
  if (frames == 0) return "not even its first frame would fit";
  if (frames == 1) return "only its first frame would fit, as a still picture";
  return "its first " + std::to_string(frames) + " frames would fit";
}

// "The design's code takes N bytes, but only R fit between Org O and $FE00
// (or: but a disk image holds at most R bytes): its first K frames would fit."
std::string TooBigText(const DesignSize& size, int32_t org, const exportsteps::ImageRules& rules) {
  const std::string where = static_cast<int64_t>(size.roomBytes) < exportsteps::kInterruptArea - org
                                ? std::string(rules.kind) + " holds at most " + std::to_string(size.roomBytes) +
                                      " bytes"
                                : "only " + std::to_string(size.roomBytes) + " fit between Org " +
                                      std::to_string(org) + " and the interrupt table at $FE00";
  return "The design's code takes " + std::to_string(size.codeBytes) + " bytes, but " + where + ": " +
         FrameCountText(size.framesThatFit) + ".";
}

DesignSize SizeOf(const Design& exported, size_t length, int32_t org, const exportsteps::ImageRules& rules,
                  const LabelValues& labels) {
  DesignSize size;
  size.codeBytes = static_cast<int32_t>(length);
  size.roomBytes = static_cast<int32_t>(exportsteps::RoomFor(org, rules));
  size.framesThatFit = FramesThatFit(exported, size.codeBytes, size.roomBytes, labels);
  return size;
}

struct Measured {
  AssembledRoutine routine;
  DesignSize size;
};

// The design's routine assembled and checked by the rules of its machine's
// image; the pictures are taken as they are. A design of several frames
// that does not fit is refused with how many of its frames would (a still
// picture keeps the still exports' words), also where its code is too long
// for the assembler's buffer: its end label still tells its length.
Measured AssembleAndMeasure(const Design& exported, Asker asker) {
  const MachineDescription& machine = MachineFor(exported.timing);
  const exportsteps::ImageRules rules = exportsteps::RulesFor(machine);
  const bool moving = exported.frames.size() > 1;
  ListingRecords records = GenerateDesignRecords(exported);
  LabelValues labels;
  auto sizeAt = [&](size_t assembled, int32_t org) {
    const size_t length = moving ? static_cast<size_t>(std::max(0, LabelValue(labels, kRoutineEndLabel) - org))
                                 : assembled;
    return SizeOf(exported, length, org, rules, labels);
  };
  std::optional<DesignSize> size;
  const exportsteps::FitCheck fits = [&](size_t length, int32_t org) {
    size = sizeAt(length, org);
    if (size->Fits()) return Outcome::Success();
    return exportsteps::Refusal(TooBigText(*size, org, rules), asker);
  };
  Measured measured;
  measured.routine = exportsteps::AssembleForImage(ListingText(records), exported.org.address, rules, &machine, asker,
                                                   moving ? fits : exportsteps::FitCheck(), &labels);
  measured.routine.records = std::move(records);
  const int32_t org = measured.routine.org;
  // The image is written at the Org the design carries; the code must be
  // the code for that address, as the assembler placed its first line.
  if (measured.routine.outcome.ok() && LabelValue(labels, kStartLabel) != org) {
    measured.routine.outcome = exportsteps::Refusal("The routine was assembled for " +
                                                        std::to_string(LabelValue(labels, kStartLabel)) +
                                                        ", not for its Org " + std::to_string(org) + ".",
                                                    asker);
  }
  if (!size) {
    // The check was not reached: an Org the image refuses, or a failed assembly.
    size = sizeAt(measured.routine.code.size(), org);
    if (moving && !size->Fits() && exportsteps::CheckOrgRules(org, rules, asker).ok())
      measured.routine.outcome = exportsteps::Refusal(TooBigText(*size, org, rules), asker);
  }
  measured.size = *size;
  return measured;
}

// A design built in code may break what a design file guarantees: no
// frames, or a hold the routine's one-byte counter cannot hold.
Outcome CheckFrames(const Design& design, Asker asker) {
  if (design.frames.empty()) return exportsteps::Refusal("The design has no frames.", asker);
  for (size_t frame = 0; frame < design.frames.size(); ++frame) {
    const int hold = design.frames[frame].hold;
    if (hold < kMinHold || hold > kMaxHold) {
      return exportsteps::Refusal("Frame " + std::to_string(frame + 1) + " is held for " + std::to_string(hold) +
                                      " TV frames; a frame is held for " + std::to_string(kMinHold) + " to " +
                                      std::to_string(kMaxHold) + ".",
                                  asker);
    }
  }
  return Outcome::Success();
}

// What every routine needs, whatever is made of it: frames that can be
// held, and a colour in every palette slot (a slot without one would put -1
// in the listing, which our assembler reads as $-1 where others read -1).
Outcome CheckDesign(const Design& exported, Asker asker) {
  if (Outcome frames = CheckFrames(exported, asker); !frames.ok()) return frames;
  for (const DesignFrame& frame : exported.frames) {
    if (Outcome palette = exportsteps::CheckPaletteComplete(frame.palette, asker); !palette.ok()) return palette;
  }
  if (auto whole = WholeFrameRefusal(exported)) return exportsteps::Refusal(*whole, asker);
  return Outcome::Success();
}

AssembledRoutine AssembleExported(const Design& exported, Asker asker) {
  if (Outcome checked = CheckDesign(exported, asker); !checked.ok()) return RefusedRoutine(exported, std::move(checked));
  return AssembleAndMeasure(exported, asker).routine;
}

// A listing is written for any Org, as it may be loaded some other way than
// our tape or disk, but not one whose routine can run nowhere: the checks
// above, and code that reaches the interrupt table it sets up. A still
// routine is refused in the tape's words, a design with how many frames fit.
Outcome CheckRunnable(const Design& exported, const Measured& measured) {
  if (exported.frames.size() == 1) {
    return exportsteps::CheckBelowInterruptTable(measured.routine.code.size(), measured.routine.org, Asker::Export);
  }
  if (measured.size.Fits()) return Outcome::Success();
  const exportsteps::ImageRules rules = exportsteps::RulesFor(MachineFor(exported.timing));
  return exportsteps::Refusal(TooBigText(measured.size, measured.routine.org, rules), Asker::Export);
}

}  // namespace

DesignSize MeasureDesign(const Design& design) {
  return AssembleAndMeasure(ExportedDesign(design), Asker::InMemory).size;
}

AssembledRoutine AssembleDesign(const Design& design) {
  return AssembleExported(ExportedDesign(design), Asker::InMemory);
}

Outcome CheckImageExport(const Design& design) {
  return AssembleExported(ExportedDesign(design), Asker::Export).outcome;
}

std::optional<std::string> OrgRefusal(TimingModel model, int32_t org) {
  const Outcome rules = exportsteps::CheckOrgRules(org, exportsteps::RulesFor(MachineFor(model)), Asker::InMemory);
  if (!rules.ok()) return rules.error;
  return ContendedOrgReason(model, org);
}

ExportResult SaveDesignListing(const Design& design, const std::string& path) {
  const Design exported = ExportedDesign(design);
  if (Outcome checked = CheckDesign(exported, Asker::Export); !checked.ok()) {
    return exportsteps::Refused(std::move(checked));
  }
  const Measured measured = AssembleAndMeasure(exported, Asker::InMemory);
  if (Outcome runnable = CheckRunnable(exported, measured); !runnable.ok()) {
    return exportsteps::Refused(std::move(runnable));
  }
  ExportResult result;
  result.outcome = WriteListingFile(path, GenerateDesignListing(exported));
  result.assemblerMessages = measured.routine.assemblerMessages;
  result.codeLength = static_cast<int32_t>(measured.routine.code.size());
  result.org = measured.routine.org;
  // Why an image of this code would be refused (an Org in contended memory).
  if (!measured.routine.outcome.ok()) result.codeRefusal = measured.routine.outcome.error;
  result.warnings = ListingWarnings(exported);
  return result;
}

ExportResult ExportDesignImage(const Design& design, const std::string& path) {
  const Design exported = ExportedDesign(design);
  const MachineDescription& machine = MachineFor(exported.timing);
  return exportsteps::WriteAssembled(path, AssembleExported(exported, Asker::Export), exportsteps::RulesFor(machine));
}

ExportResult ExportDesignSnapshot(const Design& design, const std::string& path, SnapshotFormat format) {
  const Design exported = ExportedDesign(design);
  const MachineDescription& machine = MachineFor(exported.timing);
  if (auto refusal = exportsteps::SnapshotRefusal(machine)) return exportsteps::Refused(*refusal);
  return exportsteps::WriteAssembled(path, AssembleExported(exported, Asker::Export), exportsteps::RulesFor(machine),
                                     exportsteps::SnapshotWriter(exported.timing, format));
}

ExportResult ExportDesignTrdos(const Design& design, const std::string& path) {
  const Design exported = ExportedDesign(design);
  const MachineDescription& machine = MachineFor(exported.timing);
  if (auto refusal = exportsteps::TrdosRefusal(machine, path)) return exportsteps::Refused(*refusal);
  const exportsteps::ImageRules rules = exportsteps::TrdosRules(machine);
  return exportsteps::WriteAssembled(path, exportsteps::WithTrdosRules(AssembleExported(exported, Asker::Export), rules),
                                     rules);
}

}  // namespace qf
