// Pass one: label and equate values, location counting and every message.

#include <gtest/gtest.h>

#include <set>

#include "AsmPass1.h"
#include "AsmUtils.h"
#include "AssemblerTestSupport.h"

namespace qf::assembler {
namespace {

using asmtest::Assemble;
using asmtest::Line;

struct LabelValue {
  const char* name;
  int32_t value;  // -1: must not be defined
};

struct PassOneCase {
  const char* what;
  std::vector<std::string> listing;
  std::vector<LabelValue> labels;
  std::vector<std::string> errors;  // the line messages of pass one, in order
};

// The messages sent before pass two (or before the summary when pass one failed).
std::vector<std::string> PassOneLineMessages(const asmtest::AssemblyRun& run) {
  std::vector<std::string> lines;
  for (const std::string& m : run.messages) {
    if (m == "Pass 2..." || m.empty()) break;
    if (m.rfind("[", 0) == 0) lines.push_back(m);
  }
  return lines;
}

const std::string kLower = ": Attempt to set origin lower than current assembly location.";
const std::string kRange = ": Origin must be in the range 0 - 65535.";

const PassOneCase kPassOneCases[] = {
    {"label alone takes the location", {"  org 40000", "Start:"}, {{"Start", 40000}}, {}},
    {"origin does not move the label of its own line", {"Start: org 40000", "Next:"}, {{"Start", 0}, {"Next", 40000}}, {}},
    {"first-column word is a label", {"nop", "After:"}, {{"nop", 0}, {"After", 0}}, {}},
    {"indented word is an instruction", {"  nop", "After:"}, {{"After", 1}}, {}},
    {"origin lower than location", {"  org 40000", "  nop", "  org 30000"}, {}, {Line(3, kLower)}},
    {"origin equal to location", {"  org 40000", "  org 40000", "L:"}, {{"L", 40000}}, {}},
    {"origin above 65535", {"  org 70000"}, {}, {Line(1, kRange)}},
    {"origin naming a label", {"  org Start"}, {}, {Line(1, kRange)}},
    {"origin naming a label above location 0", {"  org 10", "  org Start"}, {}, {Line(2, kLower)}},
    {"origin without operand", {"  org"}, {}, {Line(1, kRange)}},
    {"origin $9C40", {"  org $9C40", "L:"}, {{"L", 40000}}, {}},
    {"origin 9C40h", {"  org 9C40h", "L:"}, {{"L", 40000}}, {}},
    {"origin in binary", {"  .org %1001110001000000", "L:"}, {{"L", 40000}}, {}},
    {"origin bad hex", {"  org $G"}, {}, {Line(1, ": Invalid origin. Unable to parse hex value.")}},
    {"origin bad binary", {"  org %102"}, {}, {Line(1, ": Invalid origin. Unable to parse binary value.")}},
    {"origin 65535 is allowed", {"  org 65535", "L:"}, {{"L", 65535}}, {}},
    {"equate of an earlier equate", {"X equ 5", "Y equ X*2"}, {{"X", 5}, {"Y", 10}}, {}},
    {"equate of a later label", {"Y equ Z", "Z equ 1"}, {{"Y", 0}, {"Z", 1}}, {Line(1, ": Invalid EQUates parameter.")}},
    {"failed equate keeps its label at the location",
     {"  org 100", "Y equ Nowhere"}, {{"Y", 100}}, {Line(2, ": Invalid EQUates parameter.")}},
    {"equate 0-1 is stored as 65535", {"Z equ 0-1"}, {{"Z", 65535}}, {}},
    {"equate -1 at location 0 is 65535", {"Z equ -1"}, {{"Z", 65535}}, {}},
    {"equate -1 counts from the location", {"  org 100", "Z .equ -1"}, {{"Z", 99}}, {}},
    {"equate -32768 is in range", {"Z equ 0-32768"}, {{"Z", 32768}}, {}},
    {"equate above a word", {"W equ 70000"}, {}, {Line(1, ": Value overflows word.")}},
    {"equate below a signed word", {"W equ 0-32769"}, {}, {Line(1, ": Value overflows word.")}},
    {"equate without label", {"  equ 5"}, {}, {Line(1, ": EQU directive must have a label.")}},
    {"equate without operand", {"X equ"}, {{"X", 0}}, {Line(1, ": Invalid EQUates parameter.")}},
    {"equate defined twice", {"X equ 1", "X equ 2"}, {{"X", 1}}, {Line(2, ": Duplicate label definition.")}},
    {"equate sees $ as the location", {"  org 40000", "Here equ $"}, {{"Here", 40000}}, {}},
    {"labels are case-sensitive", {"Loop:", "  nop", "loop:"}, {{"Loop", 0}, {"loop", 1}}, {}},
    {"duplicate label skips its instruction",
     {"Loop: nop", "Loop: ld bc,0", "L2:"}, {{"Loop", 0}, {"L2", 1}}, {Line(2, ": Duplicate label definition.")}},
    {"unknown instruction names operator and operand",
     {"; one", "", "  ; three", "  nop", "\t", "  nop", "  mov a,b"}, {}, {Line(7, ": Unknown Instruction - MOV a,b")}},
    {"unknown instruction without operand keeps the blank", {"  foo"}, {}, {Line(1, ": Unknown Instruction - FOO ")}},
    {"relative jump counts 2 whatever the target", {"  jr nz,Far", "L:"}, {{"L", 2}}, {}},
    {"defb counts its items", {"  defb 1,2,3", "L:"}, {{"L", 3}}, {}},
    {"defw counts two per item", {"  defw 1,2", "L:"}, {{"L", 4}}, {}},
    {"defm counts string characters", {"  defm \"hello\"", "L:"}, {{"L", 5}}, {}},
    {"byte and word synonyms", {"  .byte 1", "  word 2", "  .defw 3", "L:"}, {{"L", 5}}, {}},
    {"defb with an empty item", {"  defb 1,,2"}, {}, {Line(1, ": Invalid byte parameter(s).")}},
    {"defw with an empty item", {"  defw ,2"}, {}, {Line(1, ": Invalid word parameter(s).")}},
    {"defb without operand", {"  defb"}, {}, {Line(1, ": Invalid byte parameter(s).")}},
    {"data may name a later label", {"  defw Later", "Later:"}, {{"Later", 2}}, {}},
    {"instruction sizes", {"  ld bc,$1305", "A1:", "  ld (ix+5),$3F", "A2:", "  bit 7,(iy-1)", "A3:", "  ex af,af'", "A4:"},
     {{"A1", 3}, {"A2", 7}, {"A3", 11}, {"A4", 12}}, {}},
    {"directive message then duplicate label", {"L:", "L equ 70000"}, {{"L", 0}},
     {Line(2, ": Value overflows word."), Line(2, ": Duplicate label definition.")}},
    {"label made of control characters", {"\x01 nop"}, {}, {Line(1, ": INTERNAL ERROR: Label definition could not be added.")}},
};

class PassOneTest : public ::testing::TestWithParam<PassOneCase> {};

TEST_P(PassOneTest, DefinesLabelsAndReports) {
  const PassOneCase& c = GetParam();
  const asmtest::AssemblyRun run = Assemble(c.listing);
  EXPECT_EQ(PassOneLineMessages(run), c.errors);
  for (const LabelValue& label : c.labels) EXPECT_EQ(run.Label(label.name), label.value) << label.name;
  if (!c.errors.empty()) {
    EXPECT_EQ(run.length, 0);
    // One error per failing line, however many messages the line sent.
    std::set<std::string> failingLines;
    for (const std::string& m : c.errors) failingLines.insert(m.substr(0, m.find(':')));
    EXPECT_EQ(run.Summary(), "Assembly terminated - " + std::to_string(failingLines.size()) +
                                 " error(s), 0 warning(s).");
  }
}

INSTANTIATE_TEST_SUITE_P(Listings, PassOneTest, ::testing::ValuesIn(kPassOneCases),
                         [](const ::testing::TestParamInfo<PassOneCase>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.what)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

TEST(PassOneLine, MovesLocationBySizeOfEveryKind) {
  LabelTable labels;
  const MessageSink sink = [](const std::string&) {};
  const AsmContext context{asmtest::RealTable(), labels, sink, 0};
  struct Step {
    const char* line;
    AssemblyLocation after;
    LineStatus status;
  };
  const Step steps[] = {
      {"  org 40000", 40000, lsDone},          {"  nop", 40001, lsDone},
      {"  jr Nowhere", 40003, lsDone},         {"  ld a,(ix+Nowhere)", 40006, lsDone},
      {"  ld (ix+1),Later", 40010, lsDone},    {"  jp Later", 40013, lsDone},
      {"  rlc (iy+2)", 40017, lsDone},         {"  jr %2", 40019, lsFailed},
      {"  ld (ix+%2),1", 40023, lsFailed},     {"X equ 3", 40023, lsDone},
      {"  defb \"ab\",X", 40026, lsDone},       {"  ; comment", 40026, lsDone},
      {"  mov a,b", 40026, lsError},
  };
  AssemblyLocation location = 0;
  int32_t number = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(PassOneLine(context, step.line, kSourceName, ++number, location), step.status) << step.line;
    EXPECT_EQ(location, step.after) << step.line;
  }
}

TEST(PassOneLine, ReportsTableErrorForRelativeRowWithWrongCount) {
  InstructionTable table;
  LoadInstructionTableText(table, "JR\t?\t2\t18\r\n");
  LabelTable labels;
  std::vector<std::string> messages;
  const MessageSink sink = [&](const std::string& m) { messages.push_back(m); };
  const AsmContext context{table, labels, sink, 0};
  AssemblyLocation location = 0;
  EXPECT_EQ(PassOneLine(context, "  jr $", kSourceName, 4, location), lsFailed);
  EXPECT_EQ(location, 3);
  EXPECT_EQ(messages, std::vector<std::string>{
                          "[CPU Table Error] MEMORY_FILE, line 4: Instruction for relative jump should only have 1 "
                          "parameter byte."});
}

}  // namespace
}  // namespace qf::assembler
