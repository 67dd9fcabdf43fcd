// The assembler's entry operation: message sequences, packing into the code
// buffer, the end of the buffer, and independence of successive assemblies.

#include <gtest/gtest.h>

#include <algorithm>

#include "AssemblerTestSupport.h"

namespace qf::assembler {
namespace {

using asmtest::Assemble;
using asmtest::Line;
using Messages = std::vector<std::string>;

// Both passes run even with nothing to assemble, and the blank message ahead of the summary is
// part of the sequence.
TEST(AssembleListing, EmptyListingCompletesWithNoBytes) {
  const asmtest::AssemblyRun run = Assemble({});
  EXPECT_EQ(run.messages, (Messages{"Assembling file - MEMORY_FILE", "Pass 1...", "Pass 2...", "",
                                    "Assembly complete - 0 error(s), 0 warning(s)."}));
  EXPECT_EQ(run.length, 0);
}

TEST(AssembleListing, PassOneErrorStopsBeforePassTwoAndLeavesBufferAlone) {
  LabelTable labels;
  Messages messages;
  const MessageSink sink = [&](const std::string& m) { messages.push_back(m); };
  std::vector<uint8_t> buffer(kCodeBufferSize, 0xAA);
  const int32_t length =
      AssembleListing({"  nop", "; comment", "  mov a,b", "  nop"}, buffer, 0, asmtest::RealTable(), labels, sink);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(messages, (Messages{"Assembling file - MEMORY_FILE", "Pass 1...",
                                Line(3, ": Unknown Instruction - MOV a,b"), "",
                                "Assembly terminated - 1 error(s), 0 warning(s)."}));
  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xAA), static_cast<std::ptrdiff_t>(kCodeBufferSize));
}

// Pass one carries on after an error, so all four faulty lines are reported in one run.
TEST(AssembleListing, CountsEveryErrorOfPassOne) {
  const asmtest::AssemblyRun run = Assemble({"  mov a,b", "  org 70000", "X equ Y", "  mov c,d"});
  EXPECT_EQ(run.LineMessages().size(), 4u);
  EXPECT_EQ(run.Summary(), "Assembly terminated - 4 error(s), 0 warning(s).");
}

// The origin affects addresses only: code starts at index 0, while Start is 40000, or $9C40, and
// appears in the jump as $40, $9C.
TEST(AssembleListing, PacksBytesFromIndexZero) {
  const asmtest::AssemblyRun run = Assemble({"  org 40000", "Start: ld a,5", "  jp Start"});
  EXPECT_EQ(run.code, (ByteSequence{0x3E, 0x05, 0xC3, 0x40, 0x9C}));
  EXPECT_EQ(run.length, 5);
  EXPECT_EQ(run.messages, (Messages{"Assembling file - MEMORY_FILE", "Pass 1...", "Pass 2...", "",
                                    "Assembly complete - 0 error(s), 0 warning(s)."}));
}

// L lies at index 1 of the buffer but keeps its address 40010, which is $9C4A. An index is
// therefore not an address minus the first origin.
TEST(AssembleListing, SecondOriginLeavesNoGap) {
  const asmtest::AssemblyRun run = Assemble({"  org 40000", "  nop", "  org 40010", "L: nop", "  jp L"});
  EXPECT_EQ(run.code, (ByteSequence{0x00, 0x00, 0xC3, 0x4A, 0x9C}));
}

// The call keeps only its opcode because its address is unknown, and the nop follows directly
// after it.
TEST(AssembleListing, BlankLinesKeepTheirNumbers) {
  const asmtest::AssemblyRun run = Assemble({"", "   ", "\t", "  org 40000", "", "  call Nowhere", "  nop"});
  EXPECT_EQ(run.LineMessages(), (Messages{Line(6, ": Label not defined.")}));
  // A pass-two error still returns every byte copied, the failing line's CD included.
  EXPECT_EQ(run.code, (ByteSequence{0xCD, 0x00}));
  EXPECT_EQ(run.messages.end()[-2], "");
  EXPECT_EQ(run.Summary(), "Assembly terminated - 1 error(s), 0 warning(s).");
}

TEST(AssembleListing, SuccessiveAssembliesDoNotShareLabels) {
  LabelTable labels;  // the same table object for both, as in the program
  Messages messages;
  const MessageSink sink = [&](const std::string& m) { messages.push_back(m); };
  std::vector<uint8_t> buffer(kCodeBufferSize);
  // One byte for nop and three for jp. The later run with the undefined label returns 1, as only
  // the jump's opcode is kept.
  EXPECT_EQ(AssembleListing({"Start: nop", "  jp Start"}, buffer, 0, asmtest::RealTable(), labels, sink), 4);
  EXPECT_EQ(messages.back(), "Assembly complete - 0 error(s), 0 warning(s).");
  messages.clear();
  // Start is not defined here; with the first table's label it would assemble.
  EXPECT_EQ(AssembleListing({"  jp Start"}, buffer, 0, asmtest::RealTable(), labels, sink), 1);
  EXPECT_EQ(messages.back(), "Assembly terminated - 1 error(s), 0 warning(s).");
  // And the same label defined anew is not a duplicate.
  messages.clear();
  EXPECT_EQ(AssembleListing({"  org 10", "Start: nop", "  jp Start"}, buffer, 0, asmtest::RealTable(), labels, sink), 4);
  EXPECT_EQ(messages.back(), "Assembly complete - 0 error(s), 0 warning(s).");
  // Index 0 is the nop and index 1 the jump opcode, so this is the low byte of Start, now 10.
  EXPECT_EQ(buffer[2], 10);
}

TEST(AssembleListing, WorksWithoutASink) {
  LabelTable labels;
  std::vector<uint8_t> buffer(8);
  EXPECT_EQ(AssembleListing({"  nop", "  halt"}, buffer, 0, asmtest::RealTable(), labels, MessageSink()), 2);
  EXPECT_EQ(buffer[1], 0x76);
}

// The blank after NOP stays in the message even when there are no operands.
TEST(AssembleListing, EmptyInstructionTableMakesEveryInstructionUnknown) {
  const InstructionTable empty;
  const asmtest::AssemblyRun run = Assemble({"  nop"}, empty);
  EXPECT_EQ(run.LineMessages(), (Messages{Line(1, ": Unknown Instruction - NOP ")}));
  EXPECT_EQ(run.length, 0);
}

struct OverflowCase {
  std::vector<std::string> listing;
  // The length returned, counting only whole lines that fitted.
  int32_t written;
  int failingLine;  // 0: everything fits
};

TEST(AssembleListing, NeverWritesPastTheCodeBuffer) {
  const OverflowCase cases[] = {
      {{"  nop", "  nop", "  nop", "  nop"}, 4, 0},
      {{"  nop", "  nop", "  nop", "  nop", "  nop", "  nop"}, 4, 5},
      {{"  nop", "  nop", "  nop", "  ld bc,1", "  nop"}, 3, 4},
      {{"  defb 1,2,3", "  defw 1"}, 3, 2},
  };
  for (const OverflowCase& c : cases) {
    LabelTable labels;
    Messages messages;
    const MessageSink sink = [&](const std::string& m) { messages.push_back(m); };
    std::vector<uint8_t> buffer(12, 0xAA);
    // The span covers indexes 4 to 7 of the twelve, so a write outside it hits a 0xAA byte that
    // the loop below checks.
    const std::span<uint8_t> code(buffer.data() + 4, 4);  // guard bytes on both sides
    const int32_t length = AssembleListing(c.listing, code, 0, asmtest::RealTable(), labels, sink);
    EXPECT_EQ(length, c.written);
    for (int i : {0, 1, 2, 3, 8, 9, 10, 11}) EXPECT_EQ(buffer[i], 0xAA) << "guard byte " << i;
    for (int i = c.written; i < 4; ++i) EXPECT_EQ(code[i], 0xAA) << "untouched byte " << i;
    if (c.failingLine == 0) {
      EXPECT_EQ(messages.back(), "Assembly complete - 0 error(s), 0 warning(s).");
    } else {
      // Counted from the end: the error, the blank message, then the summary.
      EXPECT_EQ(messages.end()[-3], Line(c.failingLine, ": Code does not fit in the code buffer."));
      EXPECT_EQ(messages.back(), "Assembly terminated - 1 error(s), 0 warning(s).");
    }
  }
}

TEST(AssembleListing, FillsTheWholeExportBuffer) {
  // 65539 bytes fit exactly; one more byte does not.
  std::vector<std::string> listing(21846, "  ld bc,0");  // 65538 bytes
  listing.push_back("  nop");
  const asmtest::AssemblyRun full = Assemble(listing);
  EXPECT_EQ(full.length, 65539);
  EXPECT_EQ(full.Summary(), "Assembly complete - 0 error(s), 0 warning(s).");
  listing.push_back("  nop");
  const asmtest::AssemblyRun over = Assemble(listing);
  EXPECT_EQ(over.length, 65539);
  // The listing has 21846 loads and two nops, so the line that fails is the last, 21848.
  EXPECT_EQ(over.LineMessages(), (Messages{Line(21848, ": Code does not fit in the code buffer.")}));
}

}  // namespace
}  // namespace qf::assembler
