/*
 * Pins down the assembler's text-to-value layer with tables of cases, from single numbers up to
 * whole data lists. Most suites pair a parameterised fixture with a list of inputs and expected
 * results, and compare both the status and the value, so what is left in a failed result is part
 * of the contract too. The layers build on each other: number forms and character codes feed
 * terms, terms feed expressions, and expressions feed the byte and word lists. Label lookups in
 * the term, expression and list cases share one small table, while the AddLabel test fills a table
 * of its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "AsmUtils.h"

namespace qf::assembler {
namespace {

constexpr int32_t kHere = 1000;  // the current address used by the expression cases

// A table holding the labels the cases refer to.
LabelTable SampleLabels() {
  LabelTable labels;
  labels.Append("Start", 40000);
  // This name and the next end in h, so they are tried as suffixed hexadecimal before any label
  // lookup. Fetch contains t and is therefore invalid, and Each reads as $EAC, which is 3756. The
  // stored 7 and 9 would show up in a result only if the label rule ran first.
  labels.Append("Fetch", 7);
  labels.Append("Each", 9);
  // The leading underscore checks that a label may begin with a character other than a letter.
  labels.Append("_low", 3);
  return labels;
}

// ---------------------------------------------------------------- numbers

struct NumberCase {
  const char* text;
  // A failed parse must also leave value at 0, so the cases give both fields.
  bool ok;
  int32_t value;
};

class HexNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(HexNumberTest, ReadsDollarAndSuffixForms) {
  const NumberCase& c = GetParam();
  const NumberResult result = ParseHexNumber(c.text);
  EXPECT_EQ(result.ok, c.ok) << c.text;
  EXPECT_EQ(result.value, c.value) << c.text;  // 0 on a failure
}

// Exactly one marker is accepted, so "$12H" with both and "12" with neither fail. The value must
// fit 32 bits and is then read as signed: $FFFFFFFF gives -1. Leading zeros do not count towards
// that limit, which is why $0FFFFFFFF passes and $100000000 fails. The suffix form needs no
// leading digit, so "EacH" is a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexNumberTest,
    testing::Values(NumberCase{"$ff", true, 255}, NumberCase{"$FF", true, 255}, NumberCase{"0FFh", true, 255},
                    NumberCase{"0FFH", true, 255}, NumberCase{"1h", true, 1}, NumberCase{"$abcdef", true, 0xABCDEF},
                    NumberCase{"$FFFFFFFF", true, -1}, NumberCase{"$0FFFFFFFF", true, -1},
                    NumberCase{"$7FFFFFFF", true, INT_MAX}, NumberCase{"$80000000", true, INT_MIN},
                    NumberCase{"$100000000", false, 0}, NumberCase{"$12H", false, 0}, NumberCase{"$", false, 0},
                    NumberCase{"H", false, 0}, NumberCase{"h", false, 0}, NumberCase{"", false, 0},
                    NumberCase{"$G", false, 0}, NumberCase{"$1 2", false, 0}, NumberCase{"$-1", false, 0},
                    NumberCase{"12", false, 0}, NumberCase{"FetcH", false, 0}, NumberCase{"EacH", true, 0xEAC}));

class BinaryNumberTest : public testing::TestWithParam<NumberCase> {};

// The binary reader is looser than the hexadecimal one: the % is optional, and an empty text or a
// lone % gives 0 instead of failing.
TEST_P(BinaryNumberTest, ReadsDigitsFromTheRight) {
  const NumberCase& c = GetParam();
  const NumberResult result = ParseBinaryNumber(c.text);
  EXPECT_EQ(result.ok, c.ok) << c.text;
  EXPECT_EQ(result.value, c.value) << c.text;  // 0 on a failure
}

// NumberCase keeps only a pointer to its text, so these built strings sit at namespace scope,
// where they outlive the cases that point into them.
const std::string kThirtyTwoOnes(32, '1');
// The single 1 is the 33rd digit from the right, beyond bit 31, and is dropped without an error.
// The result is 0, where the hexadecimal reader rejects a value that is too large.
const std::string kOneAndThirtyTwoZeros = "%1" + std::string(32, '0');
// Here the 1 lands exactly on bit 31, the sign bit, and gives INT_MIN.
const std::string kBitThirtyOne = "%1" + std::string(31, '0');

INSTANTIATE_TEST_SUITE_P(Cases, BinaryNumberTest,
                         testing::Values(NumberCase{"%1010", true, 10}, NumberCase{"%", true, 0},
                                         NumberCase{"", true, 0}, NumberCase{"1010", true, 10},
                                         NumberCase{"%0001", true, 1}, NumberCase{kThirtyTwoOnes.c_str(), true, -1},
                                         NumberCase{kOneAndThirtyTwoZeros.c_str(), true, 0},
                                         NumberCase{kBitThirtyOne.c_str(), true, INT_MIN}, NumberCase{"%102", false, 0},
                                         NumberCase{"%%1", false, 0}, NumberCase{"%1 0", false, 0},
                                         NumberCase{"%2", false, 0}));

// ---------------------------------------------------------------- characters

// The ZX81 character table written out position by position; 0xAC is the
// filler and 0xA3 the pound sign, both as Latin-1 bytes.
std::vector<unsigned char> Zx81Table() {
  // Positions follow from the order of the insertions: the space is 0, the fillers 1 to 10,
  // punctuation 11 to 27, digits 28 to 37, capitals 38 to 63, the second filler run 64 to 165 and
  // small letters 166 to 191. Adding or removing an entry shifts everything behind it.
  std::vector<unsigned char> table{' '};
  table.insert(table.end(), 10, 0xAC);
  // The dollar sign is not a hexadecimal digit, so it ends the \xA3 escape. A digit or a letter
  // from A to F in its place would be taken into the escape.
  const std::string punctuation = "\"\xA3$:?()><=+-*/;,.";
  table.insert(table.end(), punctuation.begin(), punctuation.end());
  for (char c = '0'; c <= '9'; ++c) table.push_back(static_cast<unsigned char>(c));
  for (char c = 'A'; c <= 'Z'; ++c) table.push_back(static_cast<unsigned char>(c));
  table.insert(table.end(), 102, 0xAC);
  for (char c = 'a'; c <= 'z'; ++c) table.push_back(static_cast<unsigned char>(c));
  return table;
}

// Checks all 256 byte values against the table, including those that have no position and must
// give -1.
TEST(MapCharacterTest, ModeOneGivesTheFirstTablePositionOfEveryByte) {
  const std::vector<unsigned char> table = Zx81Table();
  ASSERT_EQ(table.size(), 192u);
  for (int byte = 0; byte < 256; ++byte) {
    int32_t expected = -1;
    // The search stops at the first hit, because the filler 0xAC occurs in two runs and must map
    // to 1, not to 64 or later.
    for (size_t position = 0; position < table.size() && expected < 0; ++position) {
      if (table[position] == byte) expected = static_cast<int32_t>(position);
    }
    EXPECT_EQ(MapCharacter(static_cast<unsigned char>(byte), 1), expected) << "byte " << byte;
  }
}

struct CharacterCase {
  unsigned char character;
  int32_t code;
};

class ZxCharacterTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(ZxCharacterTest, KnownPositions) {
  EXPECT_EQ(MapCharacter(GetParam().character, 1), GetParam().code) << int(GetParam().character);
}

// Fixed positions written by hand guard against a mistake in the table builder itself. 0xC2 is the
// first byte of a pound sign in UTF-8 and has no position, so the pound sign is recognised only as
// the single byte 0xA3.
INSTANTIATE_TEST_SUITE_P(Cases, ZxCharacterTest,
                         testing::Values(CharacterCase{' ', 0}, CharacterCase{0xAC, 1}, CharacterCase{'"', 11},
                                         CharacterCase{0xA3, 12}, CharacterCase{'$', 13}, CharacterCase{'+', 21},
                                         CharacterCase{'.', 27}, CharacterCase{'0', 28}, CharacterCase{'9', 37},
                                         CharacterCase{'A', 38}, CharacterCase{'Z', 63}, CharacterCase{'a', 166},
                                         CharacterCase{'z', 191}, CharacterCase{'!', -1}, CharacterCase{'@', -1},
                                         CharacterCase{'\'', -1}, CharacterCase{0, -1}, CharacterCase{0xC2, -1}));

// Only mode 1 translates. Any other value, not just 0, must return the byte unchanged, and 2 and
// 255 stand in for the rest.
TEST(MapCharacterTest, EveryOtherModeKeepsTheCode) {
  for (CharMode mode : {CharMode{0}, CharMode{2}, CharMode{255}}) {
    for (int byte = 0; byte < 256; ++byte) {
      EXPECT_EQ(MapCharacter(static_cast<unsigned char>(byte), mode), byte) << "mode " << int(mode);
    }
  }
}

// ---------------------------------------------------------------- terms

struct TermCase {
  const char* term;
  // When false, a label's value is not looked up: Start gives 0 with esOk, and so does the unknown
  // name start. Syntax is still checked, so Fetch stays invalid either way.
  bool resolve;
  CharMode mode;
  EvalStatus status;
  int32_t value;
};

class EvaluateTermTest : public testing::TestWithParam<TermCase> {};

// Rules are tried in a fixed order, and the cases sit where two of them could claim the same text:
// "$" alone is the current address but "$1F" is a number, and a name ending in h is hexadecimal
// before it is a label.
TEST_P(EvaluateTermTest, AppliesTheFirstMatchingRule) {
  const TermCase& c = GetParam();
  const EvalResult result = EvaluateTerm(SampleLabels(), c.resolve, c.term, kHere, c.mode);
  EXPECT_EQ(result.status, c.status) << c.term;
  EXPECT_EQ(result.value, c.value) << c.term;  // 0 on a failure
}

// A label may start with any character from 'A' to 'z' in ASCII order, which lets in [, _ and `
// but shuts out @ and {, the neighbours on each side. In quotes only the first character counts
// and text after the closing quote is ignored. An unmapped character in mode 1 gives 65535, the
// low 16 bits of -1. Decimal stops at INT_MAX, whereas 0xFFFFFFFF is accepted and wraps to -1. An
// empty term is a valid 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateTermTest,
    testing::Values(
        TermCase{"$", true, 0, esOk, kHere}, TermCase{"  $\t", true, 0, esOk, kHere}, TermCase{"", true, 0, esOk, 0},
        TermCase{" \t ", true, 0, esOk, 0}, TermCase{"$1F", true, 0, esOk, 31}, TermCase{"1Fh", true, 0, esOk, 31},
        TermCase{"h", true, 0, esInvalid, 0}, TermCase{"Fetch", true, 0, esInvalid, 0},
        TermCase{"Fetch", false, 0, esInvalid, 0}, TermCase{"Each", true, 0, esOk, 3756},
        TermCase{"%11", true, 0, esOk, 3}, TermCase{"%12", true, 0, esInvalid, 0},
        TermCase{"Start", true, 0, esOk, 40000}, TermCase{"Start", false, 0, esOk, 0},
        TermCase{"start", true, 0, esUndefinedLabel, 0}, TermCase{"start", false, 0, esOk, 0},
        TermCase{"_low", true, 0, esOk, 3}, TermCase{"[x", true, 0, esUndefinedLabel, 0},
        TermCase{"`x", true, 0, esUndefinedLabel, 0}, TermCase{"{x", true, 0, esInvalid, 0},
        TermCase{"@x", true, 0, esInvalid, 0}, TermCase{"'A'", true, 0, esOk, 65}, TermCase{"'A'", true, 1, esOk, 38},
        TermCase{"'a'", true, 1, esOk, 166}, TermCase{"'!'", true, 1, esOk, 65535}, TermCase{"'!'", true, 0, esOk, 33},
        TermCase{"'A'xyz", true, 0, esOk, 65}, TermCase{"' '", true, 1, esOk, 0}, TermCase{"'A", true, 0, esInvalid, 0},
        TermCase{"''", true, 0, esInvalid, 0}, TermCase{"123", true, 0, esOk, 123}, TermCase{"007", true, 0, esOk, 7},
        TermCase{"2147483647", true, 0, esOk, INT_MAX}, TermCase{"2147483648", true, 0, esInvalid, 0},
        TermCase{"0x1F", true, 0, esOk, 31}, TermCase{"0X1f", true, 0, esOk, 31},
        TermCase{"0xFFFFFFFF", true, 0, esOk, -1}, TermCase{"0x", true, 0, esInvalid, 0},
        TermCase{"0x1G", true, 0, esInvalid, 0}, TermCase{"12AB", true, 0, esInvalid, 0},
        TermCase{"1 2", true, 0, esInvalid, 0}, TermCase{"(5)", true, 0, esInvalid, 0},
        TermCase{"5)", true, 0, esInvalid, 0}, TermCase{"\"A\"", true, 0, esInvalid, 0}));

// ---------------------------------------------------------------- NextTerm

struct SplitCase {
  const char* expression;
  const char* term;
  // What must remain in the caller's string, with the operator still at its front.
  const char* rest;
};

class NextTermTest : public testing::TestWithParam<SplitCase> {};

TEST_P(NextTermTest, SplitsAtTheFirstOperatorOutsideQuotes) {
  // NextTerm cuts the term off the string it is given, so it needs a modifiable copy. The check of
  // the remainder has to come after the call.
  std::string expression = GetParam().expression;
  EXPECT_EQ(NextTerm(expression), GetParam().term) << GetParam().expression;
  EXPECT_EQ(expression, GetParam().rest) << GetParam().expression;
}

// Spaces outside quotes are dropped, even inside a name, so "  a b +c " yields "ab", but a tab
// stays in the term. Either kind of quote protects operators and the other kind of quote: "'+'+1"
// splits at the second plus. An operator in front gives an empty term and leaves the string as it
// was.
INSTANTIATE_TEST_SUITE_P(Cases, NextTermTest,
                         testing::Values(SplitCase{"12+3", "12", "+3"}, SplitCase{"  a b +c ", "ab", "+c"},
                                         SplitCase{"5", "5", ""}, SplitCase{"+3", "", "+3"}, SplitCase{"", "", ""},
                                         SplitCase{"1<<4", "1", "<<4"}, SplitCase{"'+'+1", "'+'", "+1"},
                                         SplitCase{"' '", "' '", ""}, SplitCase{"\"a+b\"-1", "\"a+b\"", "-1"},
                                         SplitCase{"\"'\"+1", "\"'\"", "+1"}, SplitCase{"'\"'|1", "'\"'", "|1"},
                                         SplitCase{"x^y", "x", "^y"}, SplitCase{"a\tb&c", "a\tb", "&c"}));

// ---------------------------------------------------------------- expressions

struct ExpressionCase {
  const char* expression;
  bool resolve;
  CharMode mode;
  EvalStatus status;
  int32_t value;  // on a failure: the running value reached before it
};

class EvaluateExpressionTest : public testing::TestWithParam<ExpressionCase> {};

// There is no precedence: each operator applies to the running value and the next term. 2+3*4 is
// (2+3)*4, which is 20.
TEST_P(EvaluateExpressionTest, WorksStrictlyLeftToRight) {
  const ExpressionCase& c = GetParam();
  const EvalResult result = EvaluateExpression(SampleLabels(), c.resolve, c.expression, kHere, c.mode);
  EXPECT_EQ(result.status, c.status) << c.expression;
  EXPECT_EQ(result.value, c.value) << c.expression;
}

// An operator as the very first character works on the current address, so "+3" gives 1003. A
// blank in front of it turns the missing first term into 0 instead, so " -3" gives -3. A missing
// last term also counts as 0, which leaves "+" at 1000.
INSTANTIATE_TEST_SUITE_P(
    CurrentAddress, EvaluateExpressionTest,
    testing::Values(ExpressionCase{"$", true, 0, esOk, kHere}, ExpressionCase{"$+3", true, 0, esOk, kHere + 3},
                    ExpressionCase{"+3", true, 0, esOk, kHere + 3}, ExpressionCase{"-3", true, 0, esOk, kHere - 3},
                    ExpressionCase{" -3", true, 0, esOk, -3}, ExpressionCase{"\t+3", true, 0, esOk, 3},
                    ExpressionCase{"0-3", true, 0, esOk, -3}, ExpressionCase{"&3", true, 0, esOk, 0},
                    ExpressionCase{"+", true, 0, esOk, kHere}));

// ^ is the remainder, not a power: 10^3 gives 1. Division truncates towards zero, so 0-7/2 is -3.
// Shift counts are taken modulo 32, so 1<<33 equals 1<<1. A right shift fills with zeros even for
// a negative value: -16 is $FFFFFFF0, and shifting it by 28 leaves 15. In 5**3 the empty term
// between the operators is 0, which makes the whole product 0.
INSTANTIATE_TEST_SUITE_P(
    Operators, EvaluateExpressionTest,
    testing::Values(ExpressionCase{"2+3*4", true, 0, esOk, 20}, ExpressionCase{"1-8/2", true, 0, esOk, -3},
                    ExpressionCase{"10^3", true, 0, esOk, 1}, ExpressionCase{"0-7^2", true, 0, esOk, -1},
                    ExpressionCase{"7/2", true, 0, esOk, 3}, ExpressionCase{"0-7/2", true, 0, esOk, -3},
                    ExpressionCase{"1<<4", true, 0, esOk, 16}, ExpressionCase{"256>>4", true, 0, esOk, 16},
                    ExpressionCase{"1<<33", true, 0, esOk, 2}, ExpressionCase{"1<<32", true, 0, esOk, 1},
                    ExpressionCase{"0-16>>28", true, 0, esOk, 15}, ExpressionCase{"$80000000>>31", true, 0, esOk, 1},
                    ExpressionCase{"12&10", true, 0, esOk, 8}, ExpressionCase{"12|3", true, 0, esOk, 15},
                    ExpressionCase{" 1 + 2 ", true, 0, esOk, 3}, ExpressionCase{"5+", true, 0, esOk, 5},
                    ExpressionCase{"5**3", true, 0, esOk, 0}, ExpressionCase{"'A'+1", true, 0, esOk, 66},
                    ExpressionCase{"'+'", true, 0, esOk, 43}, ExpressionCase{"'+'", true, 1, esOk, 21},
                    ExpressionCase{"'-'-'-'", true, 0, esOk, 0}));

// Only the doubled << and >> are operators. A single one, or a mixed pair, ends the evaluation
// with esUndefinedLabel and the value so far, even when labels are not being resolved.
INSTANTIATE_TEST_SUITE_P(UnknownOperators, EvaluateExpressionTest,
                         testing::Values(ExpressionCase{"1<4", true, 0, esUndefinedLabel, 1},
                                         ExpressionCase{"1><2", true, 0, esUndefinedLabel, 1},
                                         ExpressionCase{"3>5", false, 0, esUndefinedLabel, 3},
                                         ExpressionCase{"3<", true, 0, esUndefinedLabel, 3}));

// Here the number forms pass through the splitter first, which must leave a leading $ or % in the
// term and not cut there.
INSTANTIATE_TEST_SUITE_P(
    Numbers, EvaluateExpressionTest,
    testing::Values(ExpressionCase{"$ff", true, 0, esOk, 255}, ExpressionCase{"0FFh", true, 0, esOk, 255},
                    ExpressionCase{"0FFH", true, 0, esOk, 255}, ExpressionCase{"%1010", true, 0, esOk, 10},
                    ExpressionCase{"%", true, 0, esOk, 0}, ExpressionCase{"0x1F", true, 0, esOk, 31},
                    ExpressionCase{"%102", true, 0, esInvalid, 0}, ExpressionCase{"$G", true, 0, esInvalid, 0},
                    ExpressionCase{"12AB", true, 0, esInvalid, 0}, ExpressionCase{"$FFFFFFFF", true, 0, esOk, -1},
                    ExpressionCase{"$12H", true, 0, esInvalid, 0}));

// A failing term stops the evaluation: 5+Missing*2 keeps 5. Without resolving, Missing counts as 0
// and the work goes on, giving (5+0)*2 = 10.
INSTANTIATE_TEST_SUITE_P(Labels, EvaluateExpressionTest,
                         testing::Values(ExpressionCase{"Start+1", false, 0, esOk, 1},
                                         ExpressionCase{"Start+1", true, 0, esOk, 40001},
                                         ExpressionCase{"start+1", true, 0, esUndefinedLabel, 0},
                                         ExpressionCase{"Fetch", true, 0, esInvalid, 0},
                                         ExpressionCase{"Each", true, 0, esOk, 3756},
                                         ExpressionCase{"5+Missing*2", true, 0, esUndefinedLabel, 5},
                                         ExpressionCase{"5+Missing*2", false, 0, esOk, 10},
                                         ExpressionCase{"Start-$", true, 0, esOk, 39000}));

// Arithmetic wraps at 32 bits: 65537*65537 is 2^32 + 131073 and keeps 131073. Dividing INT_MIN by
// -1 has no 32-bit result and is refused, while the remainder of the same pair is a valid 0. Both
// would be undefined in plain C++, so they need handling before the operation. An empty or blank
// expression is invalid, although an empty term inside one is not.
INSTANTIATE_TEST_SUITE_P(WrapAndFailures, EvaluateExpressionTest,
                         testing::Values(ExpressionCase{"2147483647+1", true, 0, esOk, INT_MIN},
                                         ExpressionCase{"0-2147483647-2", true, 0, esOk, INT_MAX},
                                         ExpressionCase{"65536*65536", true, 0, esOk, 0},
                                         ExpressionCase{"65537*65537", true, 0, esOk, 131073},
                                         ExpressionCase{"$80000000*2", true, 0, esOk, 0},
                                         ExpressionCase{"5/0", true, 0, esInvalid, 5},
                                         ExpressionCase{"5^0", true, 0, esInvalid, 5},
                                         ExpressionCase{"$80000000/$FFFFFFFF", true, 0, esInvalid, INT_MIN},
                                         ExpressionCase{"$80000000^$FFFFFFFF", true, 0, esOk, 0},
                                         ExpressionCase{"$80000000/2", true, 0, esOk, INT_MIN / 2},
                                         ExpressionCase{"5+(3)", true, 0, esInvalid, 5},
                                         ExpressionCase{"2*3+2147483648", true, 0, esInvalid, 6},
                                         ExpressionCase{"", true, 0, esInvalid, 0},
                                         ExpressionCase{" \t", true, 0, esInvalid, 0}));

// ---------------------------------------------------------------- AddLabel

TEST(AddLabelTest, OutcomesInOrder) {
  struct Step {
    const char* label;
    int32_t value;
    AddLabelOutcome outcome;
  };
  // The steps run in order on one table, so each outcome depends on those before it. Names are
  // trimmed before they are compared, which makes " Loop\t" a duplicate, and case matters, which
  // makes "loop" a new label.
  const Step steps[] = {
      {"Loop", 10, AddLabelOutcome::Added},    {"Loop", 20, AddLabelOutcome::Duplicate},
      {"  ", 30, AddLabelOutcome::Empty},      {"", 30, AddLabelOutcome::Empty},
      {"loop", 40, AddLabelOutcome::Added},    {" Loop\t", 50, AddLabelOutcome::Duplicate},
      {"\tNext ", 60, AddLabelOutcome::Added},
  };
  LabelTable labels;
  for (const Step& step : steps) EXPECT_EQ(AddLabel(labels, step.label, step.value), step.outcome) << step.label;

  ASSERT_EQ(labels.LabelCount(), 3);
  // Slot 0 holds an empty name and is not counted, so labels start at slot 1 and the last one sits
  // at index LabelCount().
  EXPECT_EQ(labels.Slots()[0].sLabel, "");
  EXPECT_EQ(labels.Slots()[1].sLabel, "Loop");
  EXPECT_EQ(labels.Slots()[1].iValue, 10);  // the duplicate changed nothing
  EXPECT_EQ(labels.Slots()[2].sLabel, "loop");
  EXPECT_EQ(labels.Slots()[2].iValue, 40);
  EXPECT_EQ(labels.Slots()[3].sLabel, "Next");  // stored trimmed
  // Looks the labels up through the evaluator as well: 60 + 10 + 40 = 110.
  EXPECT_EQ(EvaluateExpression(labels, true, "Next+Loop+loop", 0, 0).value, 110);
}

// ---------------------------------------------------------------- data lists

struct ListCase {
  const char* list;
  bool words;
  CharMode mode;
  // Concerns the list as a whole. An item whose expression fails still leaves this at lsDone, and
  // only a missing item makes it lsError.
  LineStatus status;
  // After lsError this holds the bytes of the items ahead of the missing one.
  std::vector<uint8_t> bytes;
  EvalStatus itemStatus;
  // Text of the first item that failed, or empty when none did.
  const char* failedItem;
};

class DataListTest : public testing::TestWithParam<ListCase> {
 protected:
  // The two bytes differ, so a word holding this address also shows the byte order.
  static constexpr AssemblyLocation kStart = 0x1234;
  InstructionTable table_;
  LabelTable labels_ = SampleLabels();
  std::vector<std::string> messages_;
  // The sink captures this and is valid only as long as the fixture. GoogleTest builds a new
  // fixture for each case, so messages do not carry over.
  MessageSink sink_ = [this](const std::string& text) { messages_.push_back(text); };
};

// Every item sees the address of the directive, not its own: "$,+1" at $1234 gives $34 and $35.
// Counting from the item's own address would make the second byte $36.
TEST_P(DataListTest, EncodesItemsAgainstTheDirectiveAddress) {
  const ListCase& c = GetParam();
  const AsmContext context{table_, labels_, sink_, c.mode};
  AssemblyLocation location = kStart;
  const ListResult result = c.words ? EncodeWordList(context, c.list, kSourceName, 7, location)
                                    : EncodeByteList(context, c.list, kSourceName, 7, location);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.bytes, c.bytes);
  EXPECT_EQ(result.itemStatus, c.itemStatus);
  EXPECT_EQ(result.failedItem, c.failedItem);
  // The location moves only when the list is done. A failed item sends no message here and is
  // reported only through itemStatus and failedItem.
  if (c.status == lsDone) {
    EXPECT_EQ(location, kStart + static_cast<int32_t>(c.bytes.size()));
    EXPECT_TRUE(messages_.empty());
  } else {
    EXPECT_EQ(location, kStart);
    const std::string kind = c.words ? "word" : "byte";
    EXPECT_EQ(messages_, std::vector<std::string>{"[Error] MEMORY_FILE, line 7: Invalid " + kind + " parameter(s)."});
  }
}

// Values are cut to their low byte: 300 is $12C and leaves $2C. One trailing comma is allowed, but
// an empty item elsewhere ends the list. Double quotes protect a comma and apostrophes do not, so
// ',' becomes two invalid items of one zero byte each. After an undefined label the later items
// are still encoded, and 1+Later contributes its running value 1 without replacing "Missing" as
// the failed item.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DataListTest,
    testing::Values(
        ListCase{"\"AB\",0", false, 0, lsDone, {0x41, 0x42, 0x00}, esOk, ""},
        ListCase{"1,2,", false, 0, lsDone, {0x01, 0x02}, esOk, ""},
        ListCase{"1,2, ", false, 0, lsDone, {0x01, 0x02}, esOk, ""},
        ListCase{"'A'+1", false, 0, lsDone, {0x42}, esOk, ""},
        ListCase{"300, 0-1", false, 0, lsDone, {0x2C, 0xFF}, esOk, ""},
        ListCase{"$,+1", false, 0, lsDone, {0x34, 0x35}, esOk, ""},
        ListCase{"\"a,b\"", false, 0, lsDone, {0x61, 0x2C, 0x62}, esOk, ""},
        ListCase{"\"\"", false, 0, lsDone, {}, esOk, ""}, ListCase{"\"A!\"", false, 1, lsDone, {38, 0xFF}, esOk, ""},
        ListCase{"'a'", false, 1, lsDone, {166}, esOk, ""},
        ListCase{"','", false, 0, lsDone, {0x00, 0x00}, esInvalid, "'"},
        ListCase{"Start,Missing,1+Later,9", false, 0, lsDone, {0x40, 0x00, 0x01, 0x09}, esUndefinedLabel, "Missing"},
        ListCase{"1,,2", false, 0, lsError, {0x01}, esOk, ""}, ListCase{",1", false, 0, lsError, {}, esOk, ""},
        ListCase{"", false, 0, lsError, {}, esOk, ""}, ListCase{"  ", false, 0, lsError, {}, esOk, ""}));

// Words are stored low byte first: Start is 40000, or $9C40, and gives $40, $9C. Higher bits are
// cut, so $12345 becomes $2345. A double-quoted string is not allowed here, yet it still takes up
// two zero bytes, and 7/0 keeps its running value 7.
INSTANTIATE_TEST_SUITE_P(Words, DataListTest,
                         testing::Values(ListCase{"$1234", true, 0, lsDone, {0x34, 0x12}, esOk, ""},
                                         ListCase{"0-1", true, 0, lsDone, {0xFF, 0xFF}, esOk, ""},
                                         ListCase{"\"AB\"", true, 0, lsDone, {0x00, 0x00}, esInvalid, "\"AB\""},
                                         ListCase{"Start,$", true, 0, lsDone, {0x40, 0x9C, 0x34, 0x12}, esOk, ""},
                                         ListCase{"$12345", true, 0, lsDone, {0x45, 0x23}, esOk, ""},
                                         ListCase{"1,", true, 0, lsDone, {0x01, 0x00}, esOk, ""},
                                         ListCase{"7/0", true, 0, lsDone, {0x07, 0x00}, esInvalid, "7/0"},
                                         ListCase{"1,,2", true, 0, lsError, {0x01, 0x00}, esOk, ""},
                                         ListCase{"", true, 0, lsError, {}, esOk, ""}));

// For a single item, ok is false only when there is nothing to encode. A failed expression keeps
// ok true and gives its reason in status.
TEST(DataItemTest, EmptyItemsFailAndExpressionStatusIsPassedOn) {
  const LabelTable labels = SampleLabels();
  EXPECT_FALSE(EncodeByteItem(labels, "", 0, 0).ok);
  EXPECT_FALSE(EncodeWordItem(labels, " ", 0, 0).ok);

  const EncodeResult undefinedByte = EncodeByteItem(labels, "2+Nowhere", 0, 0);
  EXPECT_TRUE(undefinedByte.ok);
  EXPECT_EQ(undefinedByte.status, esUndefinedLabel);
  // The byte is the running value 2, reached before the unknown label.
  EXPECT_EQ(undefinedByte.bytes, ByteSequence{0x02});

  // A quote inside the string is left out of the bytes and does not end it.
  const EncodeResult string = EncodeByteItem(labels, "\"x\"y\"", 0, 0);
  EXPECT_EQ(string.status, esOk);
  // The extra parentheses keep the macro from splitting its arguments at the comma between the
  // braces.
  EXPECT_EQ(string.bytes, (ByteSequence{'x', 'y'}));
}

TEST(ErrorMessageTest, JoinsSourceLineAndText) {
  // The text brings its own colon and space, since nothing is put between it and the line number.
  EXPECT_EQ(ErrorMessage("MEMORY_FILE", 12, ": Duplicate label definition."),
            "[Error] MEMORY_FILE, line 12: Duplicate label definition.");
}

}  // namespace
}  // namespace qf::assembler
