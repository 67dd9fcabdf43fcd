// Pass one and pass two must agree on every instruction's size: labels get
// the addresses pass one counts, and the code lands where pass two emits
// it. Every row of the table is assembled once with sample operands.

#include <gtest/gtest.h>

#include <string>

#include "AsmPass1.h"
#include "AsmPass2.h"
#include "AssemblerTestSupport.h"
#include "InstructionSize.h"

namespace qf::assembler {
namespace {

bool IsIndexed(const std::string& pattern) {
  return pattern.find("(IX?)") != std::string::npos || pattern.find("(IY?)") != std::string::npos;
}

// The row's own operand with its placeholders filled: an index offset, a
// jump to itself, or a value.
std::string SampleOperand(const TASMInfo& row) {
  std::string operand;
  for (char c : row.sOperand) {
    if (c == '?') operand += IsIndexed(row.sOperand) ? "+5" : "$";
    else if (c == '*') operand += "12h";
    else operand += c;
  }
  return operand;
}

TEST(InstructionSize, PassOneAdvanceEqualsPassTwoBytesForEveryRow) {
  constexpr AssemblyLocation kStart = 40000;
  const InstructionTable& table = SharedInstructionTable();
  ASSERT_GT(table.size(), 800u);
  LabelTable labels;
  const MessageSink sink = [](const std::string& m) { ADD_FAILURE() << m; };
  const AsmContext context{table, labels, sink, 0};
  for (const TASMInfo& row : table.Rows()) {
    const std::string operand = SampleOperand(row);
    const std::string line = "  " + row.sOperator + (operand.empty() ? "" : " " + operand);
    SCOPED_TRACE(line);
    const std::optional<RowMatch> match = SelectRow(table, row.sOperator, operand);
    if (!match) {
      ADD_FAILURE() << "no row chosen";
      continue;
    }
    EXPECT_EQ(match->row, &row) << "the sample chose " << match->row->sOperator << " " << match->row->sOperand;

    AssemblyLocation passOne = kStart;
    EXPECT_EQ(PassOneLine(context, line, kSourceName, 1, passOne), lsDone);
    AssemblyLocation passTwo = kStart;
    ByteSequence bytes;
    EXPECT_EQ(PassTwoLine(context, line, kSourceName, 1, passTwo, bytes), lsDone);

    EXPECT_EQ(passOne - kStart, InstructionSize(*match));
    EXPECT_EQ(static_cast<int32_t>(bytes.size()), passOne - kStart);
    EXPECT_EQ(passTwo, passOne);
  }
}

TEST(InstructionSize, CountsParameterBytesOnlyForPlaceholders) {
  const TASMInfo jump{"JP", "*", 2, {0xC3}};
  const TASMInfo relative{"JR", "?", 1, {0x18}};
  const TASMInfo store{"LD", "(IX?),*", 2, {0xDD, 0x36}};
  const TASMInfo plain{"NOP", "", 0, {0x00}};
  EXPECT_EQ(InstructionSize({&jump, MatchKind::Value, "1", {}}), 3);
  EXPECT_EQ(InstructionSize({&relative, MatchKind::Displacement, "$", {}}), 2);
  EXPECT_EQ(InstructionSize({&store, MatchKind::DisplacementAndValue, "+1", "2"}), 4);
  EXPECT_EQ(InstructionSize({&plain, MatchKind::Exact, {}, {}}), 1);
}

}  // namespace
}  // namespace qf::assembler
