#pragma once
// The steps every export shares, inside the library only: the in-memory assembly of a listing, the rules of
// the image a machine makes, and the refusals told to whoever asked.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "AssembledRoutine.h"
#include "DesignExports.h"
#include "Listing.h"
#include "Machines.h"
#include "MarrowUtils.h"
#include "SnapshotImage.h"

namespace qf::exportsteps {

// The routine's interrupt set-up writes the vector table at $FE00-$FF00 and
// the handler at $FFF4-$FFFF, so its own code must end below $FE00.
inline constexpr int64_t kInterruptArea = 0xFE00;

// Whether a refusal is told to someone who asked for a file, or to someone
// who only wanted the code (the preview): only the first is told that no
// file was written.
enum class Asker { Export, InMemory };

inline constexpr const char* kNothingWritten = " No file was written.";

Outcome Refusal(std::string reason, Asker asker);
ExportResult Refused(Outcome outcome);

using ImageWriter = std::function<Outcome(const std::string&, std::span<const uint8_t>, int32_t)>;

// What an image can hold and where its code may go: the machine's entry
// has the placement rules.
struct ImageRules {
  size_t maxLength;
  PlacementRules placement;
  const char* kind;
  Outcome (*write)(const std::string&, std::span<const uint8_t>, int32_t);
};

// The rules of the image a machine's exports make, with the machine's placement.
ImageRules RulesFor(const MachineDescription& machine);

// A slot left without a colour (a border file brought a byte above 7) would
// put -1 into the routine: a wrong colour, or a value the assembler refuses.
Outcome CheckPaletteComplete(const PaletteColours& palette, Asker asker);

// Refuses code that the machine could not load and run beside the loader and
// the routine's own interrupt set-up.
Outcome CheckCodeFits(size_t length, int32_t org, const ImageRules& rules, Asker asker);
// The part of it every routine obeys, a listing's too: code that reaches
// $FE00 would be overwritten by its own interrupt set-up (past $FFFF it
// wraps round onto the ROM), so it cannot run from any loader.
Outcome CheckBelowInterruptTable(size_t length, int32_t org, Asker asker);
// The part of it that only looks at the Org: the image's lowest Org and its machine's rule.
Outcome CheckOrgRules(int32_t org, const ImageRules& rules, Asker asker);

// The bytes an image lets code at `org` take: up to the interrupt table at
// $FE00, and no more than the image holds.
int64_t RoomFor(int32_t org, const ImageRules& rules);

// Every label of an assembly with its value.
using LabelValues = std::map<std::string, int32_t, std::less<>>;

// Assembles a listing for its image at `org`, the address the listing
// assembles for: the code with the first rule it breaks
// (a listing whose machine is known is also refused where that machine would
// hold the routine back). When `fits` is given, it decides on the code's
// length in place of CheckCodeFits's own words, after the Org's rules;
// `labels`, when given, receives the assembly's labels first.
using FitCheck = std::function<Outcome(size_t length, int32_t org)>;
AssembledRoutine AssembleForImage(const Listing& listing, int32_t org, const ImageRules& rules,
                                  const MachineDescription* machine, Asker asker, const FitCheck& fits = nullptr,
                                  LabelValues* labels = nullptr);

// The routine's image written by `write` (the image's own writer when none is given).
ExportResult WriteAssembled(const std::string& path, AssembledRoutine routine, const ImageRules& rules,
                            const ImageWriter& write = nullptr);

// A snapshot of the machine the tape's loader leaves; its own refusal (a
// format that cannot hold the machine) is told like the tape's.
ImageWriter SnapshotWriter(TimingModel model, SnapshotFormat format);

// Why a machine makes no snapshot, or nothing.
std::optional<Outcome> SnapshotRefusal(const MachineDescription& machine);

}  // namespace qf::exportsteps
