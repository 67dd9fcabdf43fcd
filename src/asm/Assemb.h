#pragma once
// The instruction table and the label table, table loading, and the
// assembler's entry operation.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AsmTypes.h"

namespace qf::assembler {

// One instruction-table row.
struct TASMInfo {
  std::string sOperator;  // upper-cased mnemonic
  std::string sOperand;   // upper-cased operand pattern, "*" a value, "?" a displacement
  int32_t iParamBytes = 0;
  ByteSequence sOut;      // fixed opcode bytes
};

// The rows in table order, indexed by operator so that a search visits only
// the rows of one mnemonic while still meeting them in table order.
class InstructionTable {
 public:
  void Clear();
  // Appends the row as it is; the duplicate rule is the loader's business.
  void Append(TASMInfo row);
  // Gives back the spare storage once loading is over.
  void ShrinkToFit();
  size_t size() const { return rows_.size(); }
  const std::vector<TASMInfo>& Rows() const { return rows_; }
  // Indices into Rows() of every row with this operator, in table order;
  // empty for an operator the table does not know.
  const std::vector<uint32_t>& RowsFor(std::string_view upperOperator) const;

 private:
  // Lets RowsFor look up a string_view without building a string.
  struct OperatorHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::vector<TASMInfo> rows_;
  std::unordered_map<std::string, std::vector<uint32_t>, OperatorHash, std::equal_to<>> byOperator_;
};

// One label or equate.
struct TASMEquates {
  std::string sLabel;  // as written, case kept, without the trailing colon
  int32_t iValue = 0;
};

// Slot 0 is never filled; labels occupy slots 1 to LabelCount in the order of
// definition. Lookups go through a hash index, which gives the same answer as
// a search in slot order because a label is held at most once.
class LabelTable {
 public:
  void Empty();
  // Cuts the slots to LabelCount + 1.
  void TrimToCount();
  int32_t LabelCount() const { return labelCount_; }
  const std::vector<TASMEquates>& Slots() const { return slots_; }
  const TASMEquates* Find(std::string_view label) const;
  // Appends a label known to be new and non-empty, growing the array by 20 slots when full.
  void Append(std::string label, int32_t value);

 private:
  std::vector<TASMEquates> slots_;
  int32_t labelCount_ = 0;
  std::unordered_map<std::string, int32_t> index_;
};

// The embedded table text, byte for byte as in z80.tab.
std::string_view EmbeddedInstructionTableText();

// Empties the table and fills it from the embedded text.
void LoadInstructionTable(InstructionTable& table);
// The same from any table text.
void LoadInstructionTableText(InstructionTable& table, std::string_view text);
// The embedded table, loaded on first use and then shared read-only by
// every assembly of the process; safe to call from several threads.
const InstructionTable& SharedInstructionTable();

// Splits one non-blank, non-comment table line; appends a new row after the
// rows already held and returns true, or returns false and changes nothing
// (fewer than three TABs, or a key an earlier row with bytes already has).
bool ParseTableLine(InstructionTable& table, const std::string& line);

// The bytes of an Assembled Hex field, read in groups of three characters.
ByteSequence HexToBytes(std::string_view text);

// The bytes of the first row with this operation and operand (compared
// upper-cased); empty when no row matches.
ByteSequence FindInstruction(const InstructionTable& table, std::string_view operation, std::string_view operand);

// Everything one assembly needs besides its source.
struct AsmContext {
  const InstructionTable& table;
  LabelTable& labels;
  const MessageSink& sink;
  CharMode mode = 0;
};

// What one assembly did. The summary message begins "Assembly complete"
// exactly when succeeded() holds; callers read the outcome here, never from
// the messages.
struct AssemblyResult {
  int32_t codeLength = 0;  // bytes written to the code buffer; 0 when pass one found an error
  int32_t errors = 0;      // lines counted as errors by both passes together
  int32_t warnings = 0;    // lines counted as warnings
  bool succeeded() const { return errors == 0; }
  // Adds one line's status to the counts: lsError and lsWarning count,
  // every other status does not.
  void Count(LineStatus status);
};

// Assembles a Listing into code, reporting through sink. Code that would
// not fit in `code` ends the assembly with an error; codeLength is then the
// count of bytes that were written. The messages name the source
// `sourceName`: a file's name when the Listing was read from one.
AssemblyResult RunAssembly(const std::vector<std::string>& listing, std::span<uint8_t> code, CharMode mode,
                           const InstructionTable& table, LabelTable& labels, const MessageSink& sink,
                           const std::string& sourceName = kSourceName);

// The same assembly, giving only the number of bytes written to code: 0
// when pass one found an error.
int32_t AssembleListing(const std::vector<std::string>& listing, std::span<uint8_t> code, CharMode mode,
                        const InstructionTable& table, LabelTable& labels, const MessageSink& sink);

// The size of the buffer the export commands assemble into.
inline constexpr size_t kCodeBufferSize = 65539;

}  // namespace qf::assembler
