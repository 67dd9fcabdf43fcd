// The embedded instruction table itself: its text layout, the order and size
// of its blocks, and the Zilog encoding rules every row must follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "Assemb.h"
#include "InstructionTableRawRows.h"

namespace qf::assembler {
namespace {

using testing_support::RawRow;
using testing_support::RawTableRows;

std::vector<std::string> TextLines() {
  const std::string_view text = EmbeddedInstructionTableText();
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    lines.emplace_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

TEST(InstructionTableText, IsAsciiWithCrLfLineEnds) {
  const std::string_view text = EmbeddedInstructionTableText();
  ASSERT_FALSE(text.empty());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    ASSERT_TRUE(c == '\t' || c == '\r' || c == '\n' || (c >= 32 && c < 127)) << "byte " << i;
    if (c == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
    }
    if (c == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
    }
  }
  // The last row line is ended, and a blank line closes the text.
  EXPECT_TRUE(text.ends_with("\r\n\r\n"));
}

TEST(InstructionTableText, OpensWithThirteenCommentLines) {
  const std::vector<std::string> lines = TextLines();
  ASSERT_GT(lines.size(), 14u);
  for (size_t i = 0; i < 13; ++i) EXPECT_TRUE(lines[i].starts_with(";")) << "line " << i + 1;
  EXPECT_FALSE(lines[13].starts_with(";"));
  const auto begin = lines.begin(), end = lines.begin() + 13;
  EXPECT_NE(std::find(begin, end, "; Operation\tOperand\tNumber of parameter bytes\tAssembled Hex"), end);
  EXPECT_NE(std::find(begin, end, "; Blank lines and lines beginning with ';' are ignored"), end);
  std::string header;
  for (auto line = begin; line != end; ++line) header += line->substr(1);
  std::replace(header.begin(), header.end(), ';', ' ');
  EXPECT_NE(header.find("All unprefixed, CB, ED, DD and FD opcodes are present"), std::string::npos);
  EXPECT_NE(header.find("except the undocumented index bit operations that also copy their result to a register"),
            std::string::npos);
}

TEST(InstructionTableText, RowLinesHaveFourWellFormedFields) {
  const std::regex operatorForm("[A-Z]+");
  const std::regex operandForm("[A-Z0-9(),*?'$]*");
  const std::regex countForm("[012]");
  const std::regex hexForm("[0-9A-F]{2}( [0-9A-F]{2}){0,2}");
  const std::vector<RawRow> rows = RawTableRows();
  ASSERT_EQ(rows.size(), 825u);
  for (const RawRow& raw : rows) {
    SCOPED_TRACE(raw.line);
    std::vector<std::string> fields(1);
    for (char c : raw.line) {
      if (c == '\t') fields.emplace_back();
      else fields.back().push_back(c);
    }
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_TRUE(std::regex_match(fields[0], operatorForm));
    EXPECT_TRUE(std::regex_match(fields[1], operandForm));
    // Only the LD D,D row writes its count with a trailing blank.
    if (fields[0] == "LD" && fields[1] == "D,D") {
      EXPECT_EQ(fields[2], "0 ");
    } else {
      EXPECT_TRUE(std::regex_match(fields[2], countForm));
    }
    EXPECT_TRUE(std::regex_match(fields[3], hexForm));
    EXPECT_FALSE(raw.row.sOperator.empty());
  }
}

bool Prefixed(const TASMInfo& r, std::initializer_list<uint8_t> prefixes, size_t size) {
  return r.sOut.size() == size && std::find(prefixes.begin(), prefixes.end(), r.sOut[0]) != prefixes.end();
}

bool Mentions(const TASMInfo& r, const char* text) { return r.sOperand.find(text) != std::string::npos; }

struct Block {
  const char* name;
  const char* firstOperator;
  const char* firstOperand;
  size_t rows;
  std::function<bool(const TASMInfo&, size_t indexInBlock)> fits;
};

// The text's rows come in eleven blocks of known size; each block's rows
// share a shape that the neighbouring blocks do not have.
TEST(InstructionTableText, BlocksComeInOrderWithTheirRowCounts) {
  const Block blocks[] = {
      {"unprefixed, no parameter", "NOP", "", 223,
       [](const TASMInfo& r, size_t) { return r.sOut.size() == 1 && r.iParamBytes == 0 && r.sOut[0] != 0xCB; }},
      {"CB page", "RLC", "B", 256,
       [](const TASMInfo& r, size_t i) { return r.iParamBytes == 0 && r.sOut == ByteSequence{0xCB, uint8_t(i)}; }},
      {"ED page, no parameter", "IN", "B,(C)", 52,
       [](const TASMInfo& r, size_t) { return Prefixed(r, {0xED}, 2) && r.iParamBytes == 0; }},
      {"DD and FD, no parameter", "ADD", "IX,BC", 112,
       [](const TASMInfo& r, size_t) { return Prefixed(r, {0xDD, 0xFD}, 2) && r.iParamBytes == 0; }},
      {"relative jumps and main-page bytes", "DJNZ", "?", 9,
       [](const TASMInfo& r, size_t) { return r.sOut.size() == 1 && r.iParamBytes == 1; }},
      {"DD and FD, one byte", "LD", "IXH,*", 52,
       [](const TASMInfo& r, size_t) { return Prefixed(r, {0xDD, 0xFD}, 2) && r.iParamBytes == 1; }},
      {"index bit operations", "RLC", "(IX?)", 64,
       [](const TASMInfo& r, size_t) { return Prefixed(r, {0xDD, 0xFD}, 3) && r.sOut[1] == 0xCB && r.iParamBytes == 1; }},
      {"main-page words", "LD", "(*),HL", 22,
       [](const TASMInfo& r, size_t) { return r.sOut.size() == 1 && r.iParamBytes == 2; }},
      {"byte immediates", "LD", "A,*", 15,
       [](const TASMInfo& r, size_t) { return r.sOut.size() == 1 && r.iParamBytes == 1 && r.sOperand.ends_with("*"); }},
      {"ED word loads and word immediates", "LD", "(*),BC", 12,
       [](const TASMInfo& r, size_t i) { return r.iParamBytes == 2 && (i < 8 ? Prefixed(r, {0xED}, 2) : r.sOut.size() == 1); }},
      {"index words", "LD", "(*),IX", 8,
       [](const TASMInfo& r, size_t) { return Prefixed(r, {0xDD, 0xFD}, 2) && r.iParamBytes == 2; }},
  };
  const std::vector<RawRow> rows = RawTableRows();
  size_t next = 0;
  for (const Block& block : blocks) {
    SCOPED_TRACE(block.name);
    ASSERT_LE(next + block.rows, rows.size());
    EXPECT_EQ(rows[next].row.sOperator, block.firstOperator);
    EXPECT_EQ(rows[next].row.sOperand, block.firstOperand);
    for (size_t i = 0; i < block.rows; ++i) EXPECT_TRUE(block.fits(rows[next + i].row, i)) << rows[next + i].line;
    next += block.rows;
  }
  EXPECT_EQ(next, rows.size());
}

TEST(InstructionTableText, UnprefixedAndEdRowsAscendByOpcode) {
  const std::vector<RawRow> rows = RawTableRows();
  const struct {
    size_t first, count;
  } runs[] = {{0, 223}, {223 + 256, 52}};
  for (const auto& run : runs) {
    for (size_t i = run.first + 1; i < run.first + run.count; ++i) {
      EXPECT_LE(rows[i - 1].row.sOut.back(), rows[i].row.sOut.back()) << rows[i].line;
    }
  }
}

// The count column follows from the placeholders: none gives 0, a
// displacement 1, a displacement and a value 2, a value 1 or 2.
TEST(InstructionTableText, CountsMatchPlaceholders) {
  for (const RawRow& raw : RawTableRows()) {
    const TASMInfo& r = raw.row;
    const bool value = Mentions(r, "*"), displacement = Mentions(r, "?");
    if (displacement) {
      EXPECT_EQ(r.iParamBytes, value ? 2 : 1) << raw.line;
    } else if (value) {
      EXPECT_TRUE(r.iParamBytes == 1 || r.iParamBytes == 2) << raw.line;
    } else {
      EXPECT_EQ(r.iParamBytes, 0) << raw.line;
    }
  }
}

const char* const kRegisters[] = {"B", "C", "D", "E", "H", "L", "(HL)", "A"};

// The regular encodings of the Zilog set, computed from register numbers.
TEST(InstructionTableText, RegularEncodingsFollowRegisterNumbers) {
  InstructionTable table;
  LoadInstructionTable(table);
  const char* const alu[] = {"ADD A,", "ADC A,", "SUB ", "SBC A,", "AND ", "XOR ", "OR ", "CP "};
  const char* const shifts[] = {"RLC", "RRC", "RL", "RR", "SLA", "SRA", "SLS", "SRL"};
  const char* const bitOps[] = {"BIT", "RES", "SET"};
  size_t checked = 0;
  auto expect = [&](const std::string& op, const std::string& operand, ByteSequence bytes) {
    EXPECT_EQ(FindInstruction(table, op, operand), bytes) << op << " " << operand;
    ++checked;
  };
  for (int s = 0; s < 8; ++s) {
    for (int d = 0; d < 8; ++d) {
      if (d != 6 || s != 6) expect("LD", std::string(kRegisters[d]) + "," + kRegisters[s], {uint8_t(0x40 + 8 * d + s)});
    }
    for (int i = 0; i < 8; ++i) {
      const std::string form = alu[i];
      const size_t blank = form.find(' ');
      expect(form.substr(0, blank), form.substr(blank + 1) + kRegisters[s], {uint8_t(0x80 + 8 * i + s)});
      expect(shifts[i], kRegisters[s], {0xCB, uint8_t(8 * i + s)});
      for (int b = 0; b < 3; ++b) {
        expect(bitOps[b], std::to_string(i) + "," + kRegisters[s], {0xCB, uint8_t(0x40 * (b + 1) + 8 * i + s)});
      }
    }
  }
  const char* const conditions[] = {"NZ", "Z", "NC", "C", "PO", "PE", "P", "M"};
  for (int c = 0; c < 8; ++c) {
    expect("RET", conditions[c], {uint8_t(0xC0 + 8 * c)});
    expect("JP", std::string(conditions[c]) + ",*", {uint8_t(0xC2 + 8 * c)});
    expect("CALL", std::string(conditions[c]) + ",*", {uint8_t(0xC4 + 8 * c)});
    if (c < 4) expect("JR", std::string(conditions[c]) + ",?", {uint8_t(0x20 + 8 * c)});
    expect("RST", std::to_string(8 * c), {uint8_t(0xC7 + 8 * c)});
    if (c < 6) expect("LD", std::string(kRegisters[c]) + ",*", {uint8_t(0x06 + 8 * c)});
  }
  EXPECT_EQ(checked, 63u + 64 + 64 + 3 * 64 + 3 * 8 + 4 + 8 + 6);
}

// The HL form of an index row: (IX?) becomes (HL), IXH becomes H, IXL L and IX HL.
std::string HlForm(std::string operand) {
  const std::pair<const char*, const char*> swaps[] = {{"(IX?)", "(HL)"}, {"(IY?)", "(HL)"}, {"IXH", "H"}, {"IYH", "H"},
                                                       {"IXL", "L"},      {"IYL", "L"},      {"IX", "HL"},  {"IY", "HL"}};
  for (const auto& [from, to] : swaps) {
    for (size_t at; (at = operand.find(from)) != std::string::npos;) operand.replace(at, std::string(from).size(), to);
  }
  return operand;
}

// An index row is its prefix, DD for IX and FD for IY, before the bytes of
// the same instruction on HL, H or L; bit operations keep CB after the prefix.
TEST(InstructionTableText, IndexRowsArePrefixedHlRows) {
  InstructionTable table;
  LoadInstructionTable(table);
  size_t checked = 0;
  for (const TASMInfo& r : table.Rows()) {
    const bool ix = Mentions(r, "IX"), iy = Mentions(r, "IY");
    if (!ix && !iy) continue;
    SCOPED_TRACE(r.sOperator + " " + r.sOperand);
    EXPECT_NE(ix, iy);
    ByteSequence expected = FindInstruction(table, r.sOperator, HlForm(r.sOperand));
    ASSERT_FALSE(expected.empty());
    expected.insert(expected.begin(), ix ? 0xDD : 0xFD);
    EXPECT_EQ(r.sOut, expected);
    ++checked;
  }
  // 112 + 52 + 64 + 8 rows, half of them on IY.
  EXPECT_EQ(checked, 236u);
}

}  // namespace
}  // namespace qf::assembler
