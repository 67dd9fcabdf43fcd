// How a source line is cut into label, operator and operand, and which
// instruction-table row an operator and operand choose.

#include <gtest/gtest.h>

#include "AsmPass1.h"
#include "AssemblerTestSupport.h"

namespace qf::assembler {
namespace {

struct SplitCase {
  const char* line;
  bool commentOnly;
  const char* label;
  const char* op;
  const char* operand;
};

const SplitCase kSplitCases[] = {
    {"                  ld    bc,$1305", false, "", "LD", "bc,$1305"},
    {"WaitLoop1:        djnz  WaitLoop1", false, "WaitLoop1", "DJNZ", "WaitLoop1"},
    {"                  out   (c),a    ; background colour", false, "", "OUT", "(c),a"},
    {"                  halt           ; wait for start of frame", false, "", "HALT", ""},
    {"BorderLoop:", false, "BorderLoop", "", ""},
    {"                  org   40000", false, "", "ORG", "40000"},
    {"                  ; Row 12", true, "", "", ""},
    {";comment in the first column", true, "", "", ""},
    {"nop", false, "nop", "", ""},
    {"  nop", false, "", "NOP", ""},
    {"Start: org 40000", false, "Start", "ORG", "40000"},
    {"  ex af,af' ; swap", false, "", "EX", "af,af'"},
    {"  EX AF,AF'   ; swap 'both'", false, "", "EX", "AF,AF'"},
    {"  ld a,';'", false, "", "LD", "a,';'"},
    {"  ld a,';' ; a semicolon", false, "", "LD", "a,';'"},
    {"  defm \"a;b\" ; text", false, "", "DEFM", "\"a;b\""},
    // The two quote flags flip independently: the apostrophe inside the
    // string stays open, so the later ";" does not start a comment.
    {"  defb \"it's\",1 ; two", false, "", "DEFB", "\"it's\",1 ; two"},
    {"\tld\ta,b", false, "", "LD", "a,b"},
    {"Loop:\tret", false, "Loop", "RET", ""},
    {"x: ld a, 'b' ", false, "x", "LD", "a, 'b'"},
    {"Done::", false, "Done:", "", ""},
    {"  Ld A,(Ix+5)", false, "", "LD", "A,(Ix+5)"},
    // The apostrophe of AF' is passed over only from the tenth character on:
    // at the tenth it is the register name and the comment goes, at the
    // ninth it opens a character and the ";" stays in the text.
    {" ex af,af';x", false, "", "EX", "af,af'"},
    {"ex af,af';x", false, "ex", "AF,AF';X", ""},
    // The first space ends the label even when a tab stands before it.
    {"Loop:\tld a,5", false, "Loop:\tld", "A,5", ""},
};

class SplitSourceLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSourceLineTest, CutsLabelOperatorOperand) {
  const SplitCase& c = GetParam();
  const SplitLine split = SplitSourceLine(c.line);
  EXPECT_EQ(split.commentOnly, c.commentOnly);
  EXPECT_EQ(split.label, c.label);
  EXPECT_EQ(split.op, c.op);
  EXPECT_EQ(split.operand, c.operand);
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitSourceLineTest, ::testing::ValuesIn(kSplitCases));

TEST(SplitSourceLine, KeepsAtMost512CharactersAfterLabelAndOfOperand) {
  const SplitLine longOperator = SplitSourceLine("  " + std::string(600, 'x'));
  EXPECT_EQ(longOperator.op.size(), 512u);
  // The text after the label is cut first, so the operand keeps 512 - "ld ".
  const SplitLine longOperand = SplitSourceLine("  ld " + std::string(600, '1'));
  EXPECT_EQ(longOperand.op, "LD");
  EXPECT_EQ(longOperand.operand, std::string(509, '1'));
}

struct DirectiveCase {
  const char* op;
  Directive directive;
};

TEST(DirectiveFor, NamesEveryKeywordAndNothingElse) {
  const DirectiveCase cases[] = {
      {"ORG", Directive::Origin},     {".ORG", Directive::Origin},     {"EQU", Directive::Equate},
      {".EQU", Directive::Equate},    {"DEFB", Directive::ByteList},   {".DEFB", Directive::ByteList},
      {"BYTE", Directive::ByteList},  {".BYTE", Directive::ByteList},  {"DEFM", Directive::ByteList},
      {".DEFM", Directive::ByteList}, {"DEFW", Directive::WordList},   {".DEFW", Directive::WordList},
      {"WORD", Directive::WordList},  {".WORD", Directive::WordList},  {"", Directive::None},
      {"LD", Directive::None},        {"..ORG", Directive::None},      {"DEFS", Directive::None},
      {".", Directive::None},         {"ORGX", Directive::None},
  };
  for (const DirectiveCase& c : cases) EXPECT_EQ(DirectiveFor(c.op), c.directive) << c.op;
}

struct RowCase {
  const char* op;
  const char* operand;
  const char* rowOperand;  // nullptr: no row
  MatchKind kind;
  const char* value;
  const char* secondValue;
};

const RowCase kRowCases[] = {
    {"LD", "a,(ix+5)", "A,(IX?)", MatchKind::Displacement, "+5", ""},
    {"JR", "nz,WaitLoop1", "NZ,?", MatchKind::Displacement, "WaitLoop1", ""},
    {"DJNZ", "WaitLoop1", "?", MatchKind::Displacement, "WaitLoop1", ""},
    {"LD", "(ix-2),$3F", "(IX?),*", MatchKind::DisplacementAndValue, "-2", "$3F"},
    {"LD", "a,(22528)", "A,(*)", MatchKind::Value, "22528", ""},
    {"IN", "a,($FE)", "A,(*)", MatchKind::Value, "$FE", ""},
    {"LD", "a,$1F", "A,*", MatchKind::Value, "$1F", ""},
    {"LD", "($FFFF),a", "(*),A", MatchKind::Value, "$FFFF", ""},
    {"OUT", "(c),a", "(C),A", MatchKind::Exact, "", ""},
    {"EX", "af,af'", "AF,AF'", MatchKind::Exact, "", ""},
    {"LD", "a,';'", "A,*", MatchKind::Value, "';'", ""},
    {"JR", "Loop", "?", MatchKind::Displacement, "Loop", ""},
    {"JR", "c,Loop", "C,?", MatchKind::Displacement, "Loop", ""},
    {"BIT", "7,(iy-1)", "7,(IY?)", MatchKind::Displacement, "-1", ""},
    {"LD", "a,(ix)", "A,(IX?)", MatchKind::Displacement, "", ""},
    {"LD", "(iy),7", "(IY?),*", MatchKind::DisplacementAndValue, "", "7"},
    {"LD", "hl,Table+2", "HL,*", MatchKind::Value, "Table+2", ""},
    {"LD", "hl,(Table)", "HL,(*)", MatchKind::Value, "Table", ""},
    {"LD", "a,", "A,*", MatchKind::Value, "", ""},
    {"LD", "a, b", "A,*", MatchKind::Value, " b", ""},  // blanks count in the exact stage
    {"JP", "(hl)", "(HL)", MatchKind::Exact, "", ""},
    {"LD", "q,5", nullptr, MatchKind::Exact, "", ""},
    {"MOV", "a,b", nullptr, MatchKind::Exact, "", ""},
    {"NOP", "5", nullptr, MatchKind::Exact, "", ""},
    // A placeholder written in the source is an operand like any other,
    // never the row itself.
    {"JP", "*", "*", MatchKind::Value, "*", ""},
    {"DJNZ", "?", "?", MatchKind::Displacement, "?", ""},
    {"LD", "a,(ix?)", "A,(IX?)", MatchKind::Displacement, "?", ""},
};

class SelectRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(SelectRowTest, ChoosesFirstFittingRowAndCutsValueTexts) {
  const RowCase& c = GetParam();
  const std::optional<RowMatch> match = SelectRow(asmtest::RealTable(), c.op, c.operand);
  if (c.rowOperand == nullptr) {
    EXPECT_FALSE(match.has_value());
    return;
  }
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->row->sOperator, c.op);
  EXPECT_EQ(match->row->sOperand, c.rowOperand);
  EXPECT_EQ(match->kind, c.kind);
  EXPECT_EQ(match->value, c.value);
  EXPECT_EQ(match->secondValue, c.secondValue);
}

INSTANTIATE_TEST_SUITE_P(Operands, SelectRowTest, ::testing::ValuesIn(kRowCases));

TEST(SelectRow, PrefersEarlierRowOfTheSameMnemonic) {
  // A small table in which a general pattern stands before a specific one:
  // table order, not specificity, decides.
  InstructionTable table;
  LoadInstructionTableText(table, "LD\tA,*\t1\t3E\r\nLD\tA,(*)\t2\t3A\r\n");
  const std::optional<RowMatch> match = SelectRow(table, "LD", "a,(5)");
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->row->sOperand, "A,*");
  EXPECT_EQ(match->value, "(5)");
}

}  // namespace
}  // namespace qf::assembler
