#pragma once
// How many bytes an instruction occupies. Pass one moves AssemblyLocation by
// this amount and pass two emits exactly this many bytes, so the addresses
// labels receive are the addresses the code lands at; both passes take the
// size from here and nowhere else.

#include <cstdint>

#include "AsmPass1.h"

namespace qf::assembler {

// The row's fixed bytes, plus its parameter bytes unless the source named
// the row as written (a row taken as written has no placeholder to fill).
int32_t InstructionSize(const RowMatch& match);

}  // namespace qf::assembler
