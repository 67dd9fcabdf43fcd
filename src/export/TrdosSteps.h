#pragma once
// The steps of a TR-DOS disk export that the design and document flows add
// to the tape's (ExportSteps.h): which machines make one, the format a file
// name asks for, and the disk's rules. The routine is assembled and refused
// as for the tape, whose loader the boot program follows, and then checked
// again by the disk's rules, whose lowest Org lies higher (kLowestTrdosOrg).

#include <optional>
#include <string>

#include "AssembledRoutine.h"
#include "ExportSteps.h"
#include "Machines.h"
#include "MarrowUtils.h"

namespace qf::exportsteps {

// The first machine whose exports make a TR-DOS disk (the Pentagon).
const MachineDescription& FirstTrdosMachine();

// Why no TR-DOS disk of this machine can be written at path (a machine
// without TR-DOS, a name that is neither .trd nor .scl), or nothing.
std::optional<Outcome> TrdosRefusal(const MachineDescription& machine, const std::string& path);

// The rules of the machine's TR-DOS disk, told in the tape's words.
ImageRules TrdosRules(const MachineDescription& machine);

// The routine the tape's rules let through, checked by the disk's; a
// refusal of its Org by the disk's rules comes first, so that it names the disk.
AssembledRoutine WithTrdosRules(AssembledRoutine routine, const ImageRules& rules);

}  // namespace qf::exportsteps
