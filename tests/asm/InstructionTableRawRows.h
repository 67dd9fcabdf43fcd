#pragma once
// Every row line of the embedded table text as written, repeats included,
// so tests can look at the text's own order and content.

#include <string>
#include <vector>

#include "Assemb.h"
#include "MarrowUtils.h"

namespace qf::assembler::testing_support {

struct RawRow {
  TASMInfo row;
  std::string line;
};

// Each row line parsed on its own, so the loader's repeat rule drops nothing.
// A row line that yields no row comes back with an empty operator.
inline std::vector<RawRow> RawTableRows() {
  const std::string_view text = EmbeddedInstructionTableText();
  ByteStream stream{{reinterpret_cast<const uint8_t*>(text.data()), text.size()}};
  std::vector<RawRow> rows;
  while (!stream.AtEnd()) {
    std::string line = ReadTextLine(stream);
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') continue;
    InstructionTable single;
    RawRow raw;
    if (ParseTableLine(single, line)) raw.row = single.Rows().front();
    raw.line = std::move(line);
    rows.push_back(std::move(raw));
  }
  return rows;
}

}  // namespace qf::assembler::testing_support
