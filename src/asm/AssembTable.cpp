// The instruction table: its storage and the loading of the table text that
// the program carries inside itself.

#include <optional>
#include <string>
#include <string_view>

#include "Assemb.h"
#include "MarrowUtils.h"

// Made from z80.tab at build time.
extern const unsigned char qf_z80_tab[];
extern const unsigned long qf_z80_tab_size;

namespace qf::assembler {

namespace {

constexpr char kFieldSeparator = '\t';

// Cuts the text before the next TAB off `rest`; false when `rest` holds no TAB.
bool TakeField(std::string_view& rest, std::string_view& field) {
  const size_t tab = rest.find(kFieldSeparator);
  if (tab == std::string_view::npos) return false;
  field = rest.substr(0, tab);
  rest.remove_prefix(tab + 1);
  return true;
}

// Blank lines and comment lines carry no row.
bool IsRowLine(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  return !trimmed.empty() && trimmed.front() != ';';
}

}  // namespace

void InstructionTable::Clear() {
  rows_.clear();
  byOperator_.clear();
}

void InstructionTable::Append(TASMInfo row) {
  const auto index = static_cast<uint32_t>(rows_.size());
  byOperator_[row.sOperator].push_back(index);
  rows_.push_back(std::move(row));
}

void InstructionTable::ShrinkToFit() {
  rows_.shrink_to_fit();
  for (auto& entry : byOperator_) entry.second.shrink_to_fit();
}

const std::vector<uint32_t>& InstructionTable::RowsFor(std::string_view upperOperator) const {
  static const std::vector<uint32_t> kNoRows;
  const auto found = byOperator_.find(upperOperator);
  return found == byOperator_.end() ? kNoRows : found->second;
}

std::string_view EmbeddedInstructionTableText() {
  return {reinterpret_cast<const char*>(qf_z80_tab), static_cast<size_t>(qf_z80_tab_size)};
}

void LoadInstructionTable(InstructionTable& table) { LoadInstructionTableText(table, EmbeddedInstructionTableText()); }

const InstructionTable& SharedInstructionTable() {
  // The text never changes while the program runs, so one load serves every
  // assembly; a function-local static is initialised exactly once even when
  // threads reach it together.
  static const InstructionTable table = [] {
    InstructionTable loaded;
    LoadInstructionTable(loaded);
    return loaded;
  }();
  return table;
}

void LoadInstructionTableText(InstructionTable& table, std::string_view text) {
  table.Clear();
  ByteStream stream{{reinterpret_cast<const uint8_t*>(text.data()), text.size()}};
  while (!stream.AtEnd()) {
    const std::string line = ReadTextLine(stream);
    if (IsRowLine(line)) ParseTableLine(table, line);
  }
  table.ShrinkToFit();
}

bool ParseTableLine(InstructionTable& table, const std::string& line) {
  std::string_view rest = line;
  std::string_view operation, operand, count;
  if (!TakeField(rest, operation) || !TakeField(rest, operand) || !TakeField(rest, count)) return false;
  // A fifth field, if any, is a remark.
  rest = rest.substr(0, rest.find(kFieldSeparator));

  TASMInfo row;
  row.sOperator = UpperCase(operation);
  row.sOperand = UpperCase(operand);
  // The first row with a given key wins; later ones would never be chosen.
  if (!FindInstruction(table, row.sOperator, row.sOperand).empty()) return false;
  row.iParamBytes = TextToInteger(count).value_or(0);
  row.sOut = HexToBytes(UpperCase(rest));
  table.Append(std::move(row));
  return true;
}

ByteSequence HexToBytes(std::string_view text) {
  ByteSequence bytes;
  // Two digits and a separator per byte: the field is read three characters at a time.
  constexpr size_t kGroupLength = 3;
  while (!text.empty()) {
    const std::string_view group = text.substr(0, kGroupLength);
    text.remove_prefix(group.size());
    // Built by appending: GCC 12's -O3 flags "$" + std::string(...) with a
    // false -Wrestrict warning.
    std::string hex = "$";
    hex += Trim(group);
    const std::optional<int32_t> value = TextToInteger(hex);
    if (value) bytes.push_back(static_cast<uint8_t>(*value & 0xFF));
  }
  return bytes;
}

ByteSequence FindInstruction(const InstructionTable& table, std::string_view operation, std::string_view operand) {
  const std::string key = UpperCase(operand);
  for (const uint32_t index : table.RowsFor(UpperCase(operation))) {
    const TASMInfo& row = table.Rows()[index];
    if (row.sOperand == key) return row.sOut;
  }
  return {};
}

}  // namespace qf::assembler
