#pragma once
// The property checks of the TR-DOS disk exports, which the export harness
// runs on each document it decodes.

#include "AssembledRoutine.h"
#include "Design.h"

namespace qf::fuzz {

// Writes the document's .trd and .scl into the scratch folder and checks
// them against the routine the in-memory assembly gives: either the disk is
// refused (a machine without TR-DOS, a routine the tape refuses, an Org below
// the boot program's CLEAR limit), telling that no file was written and
// leaving none, or the .trd holds the boot program and exactly the code on
// a consistent catalogue and disk info, and the .scl holds the same entries
// and sectors under a valid sum. Leaves the scratch folder empty.
void CheckTrdosDisks(const Design& design, const AssembledRoutine& routine);

}  // namespace qf::fuzz
