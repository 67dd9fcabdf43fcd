/*
 * Adds the disk's own conditions to an export: whether machine and file name allow a disk, which
 * limits apply, and a second check of an assembled routine. TrdosRules supplies the limits that
 * WithTrdosRules applies.
 */
#include "TrdosSteps.h"

#include <algorithm>
#include <stdexcept>

#include "TrdosDisk.h"

namespace qf::exportsteps {

const MachineDescription& FirstTrdosMachine() {
  for (const MachineDescription& machine : Machines()) {
    if (machine.trdosDisk) return machine;
  }
  throw std::out_of_range("no machine makes a TR-DOS disk");
}

std::optional<Outcome> TrdosRefusal(const MachineDescription& machine, const std::string& path) {
  if (!machine.trdosDisk) {
    return Refusal("The " + std::string(machine.names.message) + " has no TR-DOS disk; choose the " +
                       std::string(FirstTrdosMachine().names.message) + " timings for one.",
                   Asker::Export);
  }
  if (!TrdosFormatFor(path)) {
    return Refusal("A TR-DOS disk is written as .trd (the whole disk) or .scl (its files); \"" + path +
                       "\" names neither.",
                   Asker::Export);
  }
  return std::nullopt;
}

ImageRules TrdosRules(const MachineDescription& machine) {
  // The machine's own placement, but for the boot program's lowest CLEAR.
  PlacementRules placement = machine.placement;
  // The stricter bound wins: a machine minimum of 24000 becomes 24576, while 30000 stays.
  placement.lowestOrg = std::max(placement.lowestOrg, kLowestTrdosOrg);
  return {kMaxTrdosCodeLength, placement, "a TR-DOS disk", WriteTrdosDiskFile};
}

AssembledRoutine WithTrdosRules(AssembledRoutine routine, const ImageRules& rules) {
  // The Org is checked even when the routine already carries a refusal, which a bad Org then
  // replaces. The size is checked only on a routine still accepted, so an earlier refusal is kept.
  if (Outcome org = CheckOrgRules(routine.org, rules, Asker::Export); !org.ok()) {
    routine.outcome = std::move(org);
  } else if (routine.outcome.ok()) {
    routine.outcome = CheckCodeFits(routine.code.size(), routine.org, rules, Asker::Export);
  }
  return routine;
}

}  // namespace qf::exportsteps
