/*
 * Takes a listing through assembly in memory, the checks of its image and the writing of the file.
 * AssembleForImage runs the assembler and leaves the first broken rule in the routine's outcome;
 * WriteAssembled then writes only if that outcome is ok, so both need the same ImageRules. The
 * rule checks word their failures through Refusal, which suits the text to the Asker.
 */
#include "ExportSteps.h"

#include <algorithm>

#include "Assemb.h"
#include "DiskImage.h"
#include "LoaderMachine.h"
#include "OrgRules.h"
#include "TapeImage.h"

namespace qf::exportsteps {
namespace {

// Failure is a flag of its own, so code of no bytes is not taken for a failed assembly.
struct Assembly {
  std::vector<uint8_t> code;  // the CodeBuffer, cut to the bytes produced
  bool failed = false;
};

// Messages are appended to the caller's list as the assembler sends them, and values may be null
// when no labels are wanted.
Assembly Assemble(const Listing& listing, std::vector<std::string>& messages, LabelValues* values) {
  assembler::LabelTable labels;
  const assembler::MessageSink sink = [&messages](const std::string& text) { messages.push_back(text); };
  Assembly result;
  // The assembler writes into this buffer, so it has its full size before the run and is cut
  // afterwards.
  result.code.assign(assembler::kCodeBufferSize, 0);
  const assembler::AssemblyResult assembled =
      assembler::RunAssembly(listing, result.code, 0, assembler::SharedInstructionTable(), labels, sink);
  const int32_t n = assembled.codeLength;
  // A negative length must become 0 before the cast: -1 as size_t would be huge and clamp to the
  // whole buffer.
  result.code.resize(std::clamp<size_t>(static_cast<size_t>(n < 0 ? 0 : n), 0, assembler::kCodeBufferSize));
  result.failed = !assembled.succeeded();
  // Labels are copied after a failed assembly too, and slots without a name are passed over.
  if (values) {
    for (const assembler::TASMEquates& label : labels.Slots()) {
      if (!label.sLabel.empty()) (*values)[label.sLabel] = label.iValue;
    }
  }
  return result;
}

// "Assembly failed; no file was written." (or "Assembly failed.") and every
// line message with its line number.
std::string AssemblyFailureText(const std::vector<std::string>& messages, Asker asker) {
  std::string text = asker == Asker::Export ? "Assembly failed; no file was written." : "Assembly failed.";
  for (const std::string& message : messages) {
    // Only messages that begin with one of these two prefixes are shown; the others stay in the
    // routine's assemblerMessages.
    if (message.rfind("[", 0) == 0 || message.rfind("Assembly terminated", 0) == 0) text += "\n" + message;
  }
  return text;
}

// The placement stays at its defaults in both constants; RulesFor fills it in on a copy.
constexpr ImageRules kTapeRules{kMaxTapeCodeLength, {}, "a tape image", WriteTapeImage};
constexpr ImageRules kDiskRules{kMaxDiskCodeLength, {}, "a disk image", WriteDiskImageFile};

}  // namespace

// The added sentence brings its own leading space, so a reason should end with its full stop.
Outcome Refusal(std::string reason, Asker asker) {
  return Outcome::Failure(asker == Asker::Export ? reason + kNothingWritten : reason);
}

ExportResult Refused(Outcome outcome) {
  ExportResult result;
  result.outcome = std::move(outcome);
  return result;
}

// Any image kind other than Disk gets the tape rules.
ImageRules RulesFor(const MachineDescription& machine) {
  ImageRules rules = machine.image == ImageKind::Disk ? kDiskRules : kTapeRules;
  rules.placement = machine.placement;
  return rules;
}

Outcome CheckPaletteComplete(const PaletteColours& palette, Asker asker) {
  if (const std::optional<size_t> slot = SlotWithoutColour(palette)) {
    return Refusal("The palette slot " + std::string(kSlotNames[*slot]) +
                       " has no colour (its border file held a value above 7); choose a colour for it.",
                   asker);
  }
  return Outcome::Success();
}

// The first broken rule is the one told: the image's capacity, then the Org, then the interrupt
// table.
Outcome CheckCodeFits(size_t length, int32_t org, const ImageRules& rules, Asker asker) {
  if (length > rules.maxLength) {
    return Refusal("The code is " + std::to_string(length) + " bytes long; " + rules.kind + " holds at most " +
                       std::to_string(rules.maxLength) + " bytes.",
                   asker);
  }
  if (Outcome orgRules = CheckOrgRules(org, rules, asker); !orgRules.ok()) return orgRules;
  return CheckBelowInterruptTable(length, org, asker);
}

Outcome CheckBelowInterruptTable(size_t length, int32_t org, Asker asker) {
  // The sum is taken in 64 bits so that it cannot overflow. Code may end just below $FE00 (65024):
  // at Org 65000, 24 bytes pass and 25 are refused.
  if (org + static_cast<int64_t>(length) > kInterruptArea) {
    return Refusal("The code (" + std::to_string(length) + " bytes at " + std::to_string(org) +
                       ") would reach the interrupt table at $FE00 that the routine sets up; choose a lower Org.",
                   asker);
  }
  return Outcome::Success();
}

// The machine's own rule speaks before the general lower limit, and an Org equal to lowestOrg is
// accepted.
Outcome CheckOrgRules(int32_t org, const ImageRules& rules, Asker asker) {
  const PlacementRules& placement = rules.placement;
  if (placement.orgRule != nullptr) {
    if (auto reason = placement.orgRule(org)) return Refusal(*reason, asker);
  }
  if (org < placement.lowestOrg) {
    return Refusal("Org " + std::to_string(org) + " is too low for " + rules.kind +
                       ": the BASIC loader cannot CLEAR below " + std::to_string(placement.lowestOrg) +
                       " (ROM, screen, system variables and the loader lie there).",
                   asker);
  }
  return Outcome::Success();
}

// The result is negative for an Org above $FE00: 65100 gives -76, so callers must not treat it as
// an unsigned size.
int64_t RoomFor(int32_t org, const ImageRules& rules) {
  return std::min<int64_t>(kInterruptArea - org, static_cast<int64_t>(rules.maxLength));
}

AssembledRoutine AssembleForImage(const Listing& listing, int32_t org, const ImageRules& rules,
                                  const MachineDescription* machine, Asker asker, const FitCheck& fits,
                                  LabelValues* labels) {
  AssembledRoutine routine;
  const Assembly assembly = Assemble(listing, routine.assemblerMessages, labels);
  // The code is kept whatever the outcome, so a refused routine still carries its bytes and their
  // length.
  routine.code = assembly.code;
  routine.org = org;
  if (assembly.failed) {
    routine.outcome = Outcome::Failure(AssemblyFailureText(routine.assemblerMessages, asker));
    return routine;
  }
  // The Org is checked first because a length verdict means little at an address the machine
  // refuses. Passing fits does not replace CheckCodeFits, which still runs below.
  if (fits) {
    routine.outcome = CheckOrgRules(routine.org, rules, asker);
    if (routine.outcome.ok()) routine.outcome = fits(assembly.code.size(), routine.org);
  }
  if (routine.outcome.ok()) routine.outcome = CheckCodeFits(assembly.code.size(), routine.org, rules, asker);
  // Contention depends on the machine's memory as well as the code's address and length, so
  // without a machine this check is left out.
  if (routine.outcome.ok() && machine) {
    if (auto reason = ContendedPlacementReason(*machine, routine.org, assembly.code.size()))
      routine.outcome = Refusal(*reason, asker);
  }
  return routine;
}

// Messages, code length and Org are filled in before the outcome is looked at, so a refused export
// still reports them.
ExportResult WriteAssembled(const std::string& path, AssembledRoutine routine, const ImageRules& rules,
                            const ImageWriter& write) {
  ExportResult result;
  result.assemblerMessages = std::move(routine.assemblerMessages);
  result.codeLength = static_cast<int32_t>(routine.code.size());
  result.org = routine.org;
  result.outcome = std::move(routine.outcome);
  // A refused routine never reaches the writer, so its path is left alone.
  if (result.outcome.ok()) result.outcome = (write ? write : rules.write)(path, routine.code, routine.org);
  return result;
}

// Model and format are captured by value, so the returned writer can outlive this call.
ImageWriter SnapshotWriter(TimingModel model, SnapshotFormat format) {
  return [model, format](const std::string& path, std::span<const uint8_t> code, int32_t org) {
    const EncodedSnapshot encoded = EncodeSnapshot(MachineAfterLoader(model, code, org), format);
    // Encoding comes before any file is touched, so a format that cannot hold the machine leaves
    // nothing behind.
    if (!encoded.outcome.ok()) return Refusal(encoded.outcome.error, Asker::Export);
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const uint8_t*>(encoded.bytes.data()), encoded.bytes.size()));
  };
}

// Nothing returned means a snapshot is possible; a value is always a failure.
std::optional<Outcome> SnapshotRefusal(const MachineDescription& machine) {
  // A snapshot holds the machine a tape's loader leaves; a machine no
  // snapshot format names boots from its disk image.
  if (machine.snapshot != SnapshotMachine::None) return std::nullopt;
  return Outcome::Failure("The " + std::string(machine.names.message) + " timings make a disk image, not a snapshot; a " +
                          std::string(machine.names.shortName) + " emulator runs the routine from that disk.");
}

}  // namespace qf::exportsteps
