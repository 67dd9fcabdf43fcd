// Loading instruction-table text: which lines become rows, how the fields
// are read, and what the embedded table holds once loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assemb.h"

namespace qf::assembler {
namespace {

struct ExpectedRow {
  std::string op;
  std::string operand;
  int32_t params;
  ByteSequence bytes;
};

struct LoadCase {
  const char* name;
  std::string text;
  std::vector<ExpectedRow> rows;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) { return out << c.name; }

class LoadTextTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTextTest, YieldsExactlyTheseRows) {
  const LoadCase& c = GetParam();
  InstructionTable table;
  LoadInstructionTableText(table, c.text);
  ASSERT_EQ(table.size(), c.rows.size());
  for (size_t i = 0; i < c.rows.size(); ++i) {
    SCOPED_TRACE(i);
    const TASMInfo& row = table.Rows()[i];
    EXPECT_EQ(row.sOperator, c.rows[i].op);
    EXPECT_EQ(row.sOperand, c.rows[i].operand);
    EXPECT_EQ(row.iParamBytes, c.rows[i].params);
    EXPECT_EQ(row.sOut, c.rows[i].bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    TableLines, LoadTextTest,
    testing::Values(
        LoadCase{"LastLineWithoutCrLf", "NOP\t\t0\t00\r\nHALT\t\t0\t76", {{"NOP", "", 0, {0x00}}, {"HALT", "", 0, {0x76}}}},
        LoadCase{"CommentAfterBlanks", "  \t; LD\tA,B\t0\t78\r\nNOP\t\t0\t00\r\n", {{"NOP", "", 0, {0x00}}}},
        LoadCase{"LineOfBlanksAndTabs", " \t \t\t\r\nNOP\t\t0\t00\r\n", {{"NOP", "", 0, {0x00}}}},
        LoadCase{"EmptyLinesAndTrailingBlankLine", "\r\n\r\nNOP\t\t0\t00\r\n\r\n", {{"NOP", "", 0, {0x00}}}},
        LoadCase{"LowerCaseColumnsUpperCased", "ld\ta,(ix?)\t1\tdd 7e\r\n", {{"LD", "A,(IX?)", 1, {0xDD, 0x7E}}}},
        LoadCase{"LowerCaseRepeatIsDropped", "LD\tA,B\t0\t78\r\nld\ta,b\t0\t79\r\n", {{"LD", "A,B", 0, {0x78}}}},
        LoadCase{"SameOperandOtherOperatorKept", "INC\tA\t0\t3C\r\nDEC\tA\t0\t3D\r\n",
                 {{"INC", "A", 0, {0x3C}}, {"DEC", "A", 0, {0x3D}}}},
        LoadCase{"RepeatOfRowWithoutBytesKept", "NOP\t\t0\tZZ\r\nNOP\t\t0\t00\r\n", {{"NOP", "", 0, {}}, {"NOP", "", 0, {0x00}}}},
        LoadCase{"TwoTabsYieldNoRow", "NOP\t\t0\r\nHALT\t\t0\t76\r\n", {{"HALT", "", 0, {0x76}}}},
        LoadCase{"FifthFieldIgnored", "LD\tA,B\t0\t78\tremark 99\r\n", {{"LD", "A,B", 0, {0x78}}}},
        LoadCase{"CountZeroAndBlankReadsZero", "LD\tD,D\t0 \t52\r\n", {{"LD", "D,D", 0, {0x52}}}},
        LoadCase{"CountNotANumberReadsZero", "LD\tA,*\tone\t3E\r\n", {{"LD", "A,*", 0, {0x3E}}}},
        LoadCase{"CountWithLeadingBlankRead", "LD\tA,*\t 1\t3E\r\n", {{"LD", "A,*", 1, {0x3E}}}},
        LoadCase{"FirstColumnsKeepTheirBlanks", "LD\t A,B \t0\t78\r\n", {{"LD", " A,B ", 0, {0x78}}}},
        LoadCase{"CarriageReturnAloneDoesNotEndALine", "NOP\t\t0\t00\rHALT\t\t0\t76\r\n", {{"NOP", "", 0, {0x00}}}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(LoadInstructionTableText, ReplacesEarlierRows) {
  InstructionTable table;
  LoadInstructionTableText(table, "NOP\t\t0\t00\r\nHALT\t\t0\t76\r\n");
  LoadInstructionTableText(table, "EXX\t\t0\tD9\r\n");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.Rows()[0].sOperator, "EXX");
  EXPECT_TRUE(table.RowsFor("NOP").empty());
  EXPECT_EQ(table.RowsFor("EXX"), std::vector<uint32_t>{0});
}

TEST(ParseTableLine, AppendsAfterHeldRowsOrChangesNothing) {
  InstructionTable table;
  EXPECT_TRUE(ParseTableLine(table, "LD\tA,B\t0\t78"));
  EXPECT_TRUE(ParseTableLine(table, "LD\tA,C\t0\t79"));
  EXPECT_FALSE(ParseTableLine(table, "LD\tA,B\t0\t00"));
  EXPECT_FALSE(ParseTableLine(table, "LD\tA,D"));
  EXPECT_FALSE(ParseTableLine(table, "no tabs at all"));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.Rows()[1].sOperand, "A,C");
  EXPECT_EQ(table.RowsFor("LD"), (std::vector<uint32_t>{0, 1}));
}

struct HexCase {
  const char* text;
  ByteSequence bytes;
};

class HexToBytesTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexToBytesTest, ReadsThreeCharacterGroups) { EXPECT_EQ(HexToBytes(GetParam().text), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(HexFields, HexToBytesTest,
                         testing::Values(HexCase{"DD CB 06", {0xDD, 0xCB, 0x06}},
                                         HexCase{"DD   CB", {0xDD, 0x0C, 0x0B}},  // groups "DD ", "  C", "B"
                                         HexCase{"00", {0x00}}, HexCase{"FF", {0xFF}},
                                         HexCase{"ED 43 ", {0xED, 0x43}}, HexCase{"", {}},
                                         HexCase{"ZZ 01", {0x01}},         // a group that is no number gives nothing
                                         HexCase{"   01", {0x01}},         // an all-blank group gives nothing
                                         HexCase{"7", {0x07}},             // a lone digit is a whole group
                                         HexCase{"FFF", {0xFF}},           // only the low 8 bits are kept
                                         HexCase{"-1 02", {0x02}},         // no sign after "$"
                                         HexCase{"$1 02", {0x02}}));       // no second "$"

TEST(RowsFor, UnknownOperatorHasNoRows) {
  InstructionTable table;
  EXPECT_TRUE(table.RowsFor("LD").empty());
  LoadInstructionTable(table);
  EXPECT_TRUE(table.RowsFor("MOV").empty());
  EXPECT_TRUE(table.RowsFor("ld").empty());  // callers pass the operator upper-cased
  EXPECT_FALSE(table.RowsFor("LD").empty());
}

class EmbeddedTableTest : public testing::Test {
 protected:
  void SetUp() override { LoadInstructionTable(table_); }
  size_t IndexOf(const std::string& op, const std::string& operand) const {
    for (uint32_t index : table_.RowsFor(op)) {
      if (table_.Rows()[index].sOperand == operand) return index;
    }
    ADD_FAILURE() << "no row " << op << " " << operand;
    return table_.size();
  }
  InstructionTable table_;
};

TEST_F(EmbeddedTableTest, RepeatedKeysAreDroppedOnLoad) {
  EXPECT_EQ(table_.size(), 823u);
  EXPECT_EQ(FindInstruction(table_, "LD", "(*),HL"), ByteSequence{0x22});
  EXPECT_EQ(FindInstruction(table_, "LD", "HL,(*)"), ByteSequence{0x2A});
  EXPECT_NE(EmbeddedInstructionTableText().find("LD\t(*),HL\t2\tED 63\r\n"), std::string_view::npos);
  EXPECT_NE(EmbeddedInstructionTableText().find("LD\tHL,(*)\t2\tED 6B\r\n"), std::string_view::npos);
}

TEST_F(EmbeddedTableTest, EveryKeyIsHeldOnce) {
  for (const TASMInfo& row : table_.Rows()) {
    size_t same = 0;
    for (uint32_t index : table_.RowsFor(row.sOperator)) same += table_.Rows()[index].sOperand == row.sOperand;
    EXPECT_EQ(same, 1u) << row.sOperator << " " << row.sOperand;
  }
}

TEST_F(EmbeddedTableTest, FindInstructionIsCaseBlind) {
  struct {
    const char* op;
    const char* operand;
    ByteSequence bytes;
  } const cases[] = {
      {"ld", "d,d", {0x52}},        {"Ld", "a,(Ix?)", {0xDD, 0x7E}}, {"nop", "", {0x00}},
      {"bit", "7,(iy?)", {0xFD, 0xCB, 0x7E}}, {"ex", "af,af'", {0x08}},   {"mov", "a,b", {}},
      {"LD", "A,B ", {}},           {"LD", "Q,A", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FindInstruction(table_, c.op, c.operand), c.bytes) << c.op << " " << c.operand;
}

TEST_F(EmbeddedTableTest, LdDdCountReadsZero) {
  EXPECT_NE(EmbeddedInstructionTableText().find("\r\nLD\tD,D\t0 \t52\r\n"), std::string_view::npos);
  EXPECT_EQ(table_.Rows()[IndexOf("LD", "D,D")].iParamBytes, 0);
}

// A source operand is matched against the first fitting pattern, so the
// narrower pattern must come first.
TEST_F(EmbeddedTableTest, NarrowerPatternsStandFirst) {
  struct {
    const char* op;
    const char* narrower;
    const char* wider;
  } const pairs[] = {
      {"LD", "A,(IX?)", "A,(*)"}, {"LD", "A,(*)", "A,*"},       {"LD", "A,(IY?)", "A,(*)"},
      {"JR", "C,?", "?"},         {"JR", "NZ,?", "?"},          {"JR", "Z,?", "?"},
      {"JR", "NC,?", "?"},        {"LD", "HL,(*)", "HL,*"},     {"LD", "IX,(*)", "IX,*"},
      {"LD", "(IX?),A", "(*),A"}, {"JP", "NZ,*", "*"},          {"CALL", "M,*", "*"},
      {"LD", "B,(IX?)", "B,*"},   {"LD", "(IY?),A", "(*),A"},   {"CP", "(IX?)", "*"},
  };
  for (const auto& p : pairs) {
    EXPECT_LT(IndexOf(p.op, p.narrower), IndexOf(p.op, p.wider)) << p.op << " " << p.narrower << " / " << p.wider;
  }
}

}  // namespace
}  // namespace qf::assembler
