#include "InstructionSize.h"

namespace qf::assembler {

int32_t InstructionSize(const RowMatch& match) {
  const TASMInfo& row = *match.row;
  const auto fixed = static_cast<int32_t>(row.sOut.size());
  return match.kind == MatchKind::Exact ? fixed : fixed + row.iParamBytes;
}

}  // namespace qf::assembler
