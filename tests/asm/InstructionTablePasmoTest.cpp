// Cross-checks every row of the embedded instruction table against pasmo,
// an independent Z80 assembler: each row, with sample values in place of
// its placeholders, must assemble to the row's bytes plus its parameter
// bytes. Skipped when pasmo is not installed.

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Assemb.h"
#include "InstructionTableRawRows.h"
#include "support/Pasmo.h"

namespace qf::assembler {
namespace {

using testing_support::RawRow;
using testing_support::RawTableRows;

// Rows pasmo cannot check, each matched by its exact line.
struct Exception {
  const char* line;
  const char* reason;
};
const Exception kExceptions[] = {
    {"IN\t(C)\t0\tED 70", "pasmo has no spelling for the undocumented IN (C)"},
    {"OUT\t(C),0\t0\tED 71", "pasmo has no spelling for the undocumented OUT (C),0"},
    {"LD\t(*),HL\t2\tED 63", "pasmo assembles LD (nn),HL to the short form 22; the loader drops this row"},
    {"LD\tHL,(*)\t2\tED 6B", "pasmo assembles LD HL,(nn) to the short form 2A; the loader drops this row"},
};

// Where pasmo spells a row differently from the table.
struct Respelling {
  const char* op;
  const char* operand;  // nullptr: any operand
  const char* pasmoOp;
  const char* pasmoOperand;  // nullptr: operand unchanged
};
const Respelling kRespellings[] = {
    {"SLS", nullptr, "SLL", nullptr},
    {"JP", "HL", "JP", "(HL)"},
    {"JP", "IX", "JP", "(IX)"},
    {"JP", "IY", "JP", "(IY)"},
};

constexpr uint8_t kSampleByte = 0x12;
constexpr uint16_t kSampleWord = 0x1234;
constexpr uint8_t kSampleOffset = 0x05;    // written "+5" in (IX?) and (IY?)
constexpr uint8_t kJumpToItself = 0xFE;    // "$" as the target of JR and DJNZ
constexpr size_t kSlot = 4;                // the longest row assembles to 4 bytes
constexpr uint8_t kFiller = 0xAA;
const char* const kFillSlot = " DEFB 0AAh,0AAh,0AAh,0AAh\r\n";

bool IsIndexed(const std::string& operand) {
  return operand.find("(IX?)") != std::string::npos || operand.find("(IY?)") != std::string::npos;
}

// The source line pasmo is given for a row.
std::string PasmoSource(const TASMInfo& row) {
  std::string op = row.sOperator, operand = row.sOperand;
  for (const Respelling& r : kRespellings) {
    if (op == r.op && (!r.operand || operand == r.operand)) {
      op = r.pasmoOp;
      if (r.pasmoOperand) operand = r.pasmoOperand;
      break;
    }
  }
  const bool wordValue = row.iParamBytes == 2 && operand.find('?') == std::string::npos;
  std::string source;
  for (char c : operand) {
    if (c == '?') source += IsIndexed(operand) ? "+5" : "$";
    else if (c == '*') source += wordValue ? "1234h" : "12h";
    else source += c;
  }
  return " " + op + (source.empty() ? "" : " " + source);
}

// The bytes the row must assemble to with those sample values.
ByteSequence ExpectedBytes(const TASMInfo& row) {
  ByteSequence bytes = row.sOut;
  const bool indexed = IsIndexed(row.sOperand);
  const bool indexBitOperation = bytes.size() == 3 && bytes[1] == 0xCB;
  if (indexBitOperation) {
    // The offset stands between CB and the final opcode byte.
    bytes.insert(bytes.begin() + 2, kSampleOffset);
    return bytes;
  }
  if (row.sOperand.find('?') != std::string::npos) bytes.push_back(indexed ? kSampleOffset : kJumpToItself);
  if (row.sOperand.find('*') != std::string::npos) {
    if (row.iParamBytes == 2 && !indexed) {
      bytes.push_back(kSampleWord & 0xFF);
      bytes.push_back(kSampleWord >> 8);
    } else {
      bytes.push_back(kSampleByte);
    }
  }
  return bytes;
}

std::string Hex(const uint8_t* bytes, size_t count) {
  std::ostringstream out;
  for (size_t i = 0; i < count; ++i) out << (i ? " " : "") << std::hex << std::uppercase << (bytes[i] >> 4) << (bytes[i] & 15);
  return out.str();
}

TEST(InstructionTablePasmo, EveryRowAssemblesAsPasmoDoes) {
  QF_NEED_PASMO();

  // One source, each checked row at its own 4-byte slot. The slot is first
  // filled with a marker byte, so a row that assembles longer than it claims
  // shows even when its extra byte would be zero.
  struct Checked {
    std::string line;
    std::string source;
    ByteSequence expected;
  };
  std::vector<Checked> checked;
  std::vector<int> exceptionUses(std::size(kExceptions), 0);
  std::string program;
  for (const RawRow& raw : RawTableRows()) {
    bool excepted = false;
    for (size_t e = 0; e < std::size(kExceptions); ++e) {
      if (raw.line == kExceptions[e].line) {
        ++exceptionUses[e];
        excepted = true;
      }
    }
    if (excepted) continue;
    Checked c{raw.line, PasmoSource(raw.row), ExpectedBytes(raw.row)};
    ASSERT_LE(c.expected.size(), kSlot) << raw.line;
    const std::string origin = " ORG " + std::to_string(checked.size() * kSlot) + "\r\n";
    program += origin + kFillSlot + origin + c.source + "\r\n";
    checked.push_back(std::move(c));
  }
  for (size_t e = 0; e < std::size(kExceptions); ++e) EXPECT_EQ(exceptionUses[e], 1) << kExceptions[e].line;
  // 825 rows in the text, four of them excepted above.
  ASSERT_EQ(checked.size(), 821u);

  const testsupport::ScratchFolder folder;
  testsupport::WriteBytes(folder.File("table.asm"), testsupport::Bytes(program));
  const testsupport::PasmoRun pasmo = testsupport::RunPasmo(folder.File("table.asm"), folder.File("table.bin"));
  ASSERT_TRUE(pasmo.ok) << "pasmo failed: " << pasmo.log;
  const std::vector<uint8_t>& code = pasmo.code;
  const uint8_t* bytes = code.data();

  ASSERT_EQ(code.size(), checked.size() * kSlot);
  for (size_t i = 0; i < checked.size(); ++i) {
    const Checked& c = checked[i];
    const uint8_t* slot = bytes + i * kSlot;
    ByteSequence expected = c.expected;
    expected.resize(kSlot, kFiller);
    EXPECT_EQ(Hex(slot, kSlot), Hex(expected.data(), kSlot))
        << "row \"" << c.line << "\" given to pasmo as \"" << c.source << "\"";
  }
}

// The sample substitution itself, so a slip there cannot hide a wrong row.
TEST(InstructionTablePasmo, SampleSourcesAndBytes) {
  const struct {
    TASMInfo row;
    const char* source;
    ByteSequence bytes;
  } cases[] = {
      {{"LD", "(IX?),*", 2, {0xDD, 0x36}}, " LD (IX+5),12h", {0xDD, 0x36, 0x05, 0x12}},
      {{"BIT", "7,(IY?)", 1, {0xFD, 0xCB, 0x7E}}, " BIT 7,(IY+5)", {0xFD, 0xCB, 0x05, 0x7E}},
      {{"JR", "NZ,?", 1, {0x20}}, " JR NZ,$", {0x20, 0xFE}},
      {{"LD", "HL,*", 2, {0x21}}, " LD HL,1234h", {0x21, 0x34, 0x12}},
      {{"OUT", "(*),A", 1, {0xD3}}, " OUT (12h),A", {0xD3, 0x12}},
      {{"SLS", "(HL)", 0, {0xCB, 0x36}}, " SLL (HL)", {0xCB, 0x36}},
      {{"JP", "IX", 0, {0xDD, 0xE9}}, " JP (IX)", {0xDD, 0xE9}},
      {{"NOP", "", 0, {0x00}}, " NOP", {0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PasmoSource(c.row), c.source);
    EXPECT_EQ(ExpectedBytes(c.row), c.bytes) << c.source;
  }
}

}  // namespace
}  // namespace qf::assembler
