// Pass two: the bytes of every line and every pass-two message.

#include <gtest/gtest.h>

#include "AsmPass2.h"
#include "AssemblerTestSupport.h"

namespace qf::assembler {
namespace {

using asmtest::Assemble;
using asmtest::Line;

struct BytesCase {
  std::vector<std::string> lines;  // assembled after "  org 40000"
  ByteSequence bytes;
};

const BytesCase kBytesCases[] = {
    {{"WaitLoop1: djnz WaitLoop1"}, {0x10, 0xFE}},
    {{"WaitLoop1: djnz WaitLoop1", "  dec c", "  jr nz,WaitLoop1"}, {0x10, 0xFE, 0x0D, 0x20, 0xFB}},
    {{"  ld bc,$1305"}, {0x01, 0x05, 0x13}},
    {{"  ld hl,0-1"}, {0x21, 0xFF, 0xFF}},
    {{"  ld hl,-1"}, {0x21, 0x3F, 0x9C}},
    {{"  ld a,(22528)"}, {0x3A, 0x00, 0x58}},
    {{"  in a,($FE)"}, {0xDB, 0xFE}},
    {{"  out (c),a"}, {0xED, 0x79}},
    {{"  ld (hl),0"}, {0x36, 0x00}},
    {{"  ld a,'A'"}, {0x3E, 0x41}},
    {{"  ld a,';'"}, {0x3E, 0x3B}},
    {{"  ld (ix+5),$3F"}, {0xDD, 0x36, 0x05, 0x3F}},
    {{"  ld (iy-2),255"}, {0xFD, 0x36, 0xFE, 0xFF}},
    {{"  ld a,(ix-3)"}, {0xDD, 0x7E, 0xFD}},
    {{"  bit 7,(iy-1)"}, {0xFD, 0xCB, 0xFF, 0x7E}},
    {{"  rlc (ix+2)"}, {0xDD, 0xCB, 0x02, 0x06}},
    {{"  set 0,(ix+127)"}, {0xDD, 0xCB, 0x7F, 0xC6}},
    {{"  res 3,(iy-128)"}, {0xFD, 0xCB, 0x80, 0x9E}},
    {{"  ld a,(ix)"}, {0xDD, 0x7E, 0x00}},
    {{"  srl (iy)"}, {0xFD, 0xCB, 0x00, 0x3E}},
    {{"  ld (ix),7"}, {0xDD, 0x36, 0x00, 0x07}},
    {{"  inc (ix+Off)", "Off equ 4"}, {0xDD, 0x34, 0x04}},
    {{"  jp $"}, {0xC3, 0x40, 0x9C}},
    {{"  jr $"}, {0x18, 0x00}},
    {{"  jr $+3"}, {0x18, 0x03}},
    {{"  jr +3"}, {0x18, 0x03}},
    {{"  jr -2"}, {0x18, 0xFE}},
    {{"  jr 40002+127"}, {0x18, 0x7F}},
    {{"  jr 40002-128"}, {0x18, 0x80}},
    {{"  ld a,300"}, {0x3E, 0x2C}},
    {{"  ld hl,70000"}, {0x21, 0x70, 0x11}},
    {{"  ex af,af' ; swap"}, {0x08}},
    {{"X equ 5", "  ld a,X"}, {0x3E, 0x05}},
    {{"  ld sp,Stack", "Stack equ $FF00"}, {0x31, 0x00, 0xFF}},
    {{"  ld ($5C00),hl", "  ld hl,($5C00)"}, {0x22, 0x00, 0x5C, 0x2A, 0x00, 0x5C}},
    {{"  rst 38h", "  rst $38", "  rst 56", "  rst 0"}, {0xFF, 0xFF, 0xFF, 0xC7}},
    {{"  jp (hl)", "  jp (ix)"}, {0xE9, 0xDD, 0xE9}},
    {{"  ld a,0FFh", "  ld a,%101"}, {0x3E, 0xFF, 0x3E, 0x05}},
    {{"  ld bc,Each"}, {0x01, 0xAC, 0x0E}},  // a word ending in h reads as hex
    {{"  jp Later", "Later: ret"}, {0xC3, 0x43, 0x9C, 0xC9}},
    {{"  LD A,5", "  ld a,5"}, {0x3E, 0x05, 0x3E, 0x05}},
    {{"  defb \"AB\",0", "  defw $1234,0-1"}, {0x41, 0x42, 0x00, 0x34, 0x12, 0xFF, 0xFF}},
    {{"  defb 'A'+1,1,2,"}, {0x42, 0x01, 0x02}},
    {{"  ld a,b", "  ld ixh,5", "  ld a,iyl", "  sls b"}, {0x78, 0xDD, 0x26, 0x05, 0xFD, 0x7D, 0xCB, 0x30}},
    {{"  in (c)", "  out (c),0", "  im 2", "  ld i,a"}, {0xED, 0x70, 0xED, 0x71, 0xED, 0x5E, 0xED, 0x47}},
    {{"Back: nop", "  org 40010", "  jr Back"}, {0x00, 0x18, 0xF4}},
    // "*" is the operator * between two empty terms, so 0; the jump keeps its address bytes.
    {{"  jp *", "  nop"}, {0xC3, 0x00, 0x00, 0x00}},
};

class PassTwoBytesTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(PassTwoBytesTest, EmitsTheBytes) {
  std::vector<std::string> listing{"  org 40000"};
  listing.insert(listing.end(), GetParam().lines.begin(), GetParam().lines.end());
  const asmtest::AssemblyRun run = Assemble(listing);
  EXPECT_EQ(run.code, GetParam().bytes) << listing[1];
  EXPECT_EQ(run.LineMessages(), std::vector<std::string>{}) << listing[1];
  EXPECT_EQ(run.Summary(), "Assembly complete - 0 error(s), 0 warning(s).");
}

INSTANTIATE_TEST_SUITE_P(Lines, PassTwoBytesTest, ::testing::ValuesIn(kBytesCases));

struct ErrorCase {
  std::vector<std::string> lines;  // assembled after "  org 40000"; the error is on the last line
  std::string text;
  ByteSequence bytes;  // every byte copied, the failing line's included
};

const ErrorCase kErrorCases[] = {
    {{"  ld a,(ix+128)"}, ": Index register offset too far.", {0xDD, 0x7E}},
    {{"  bit 0,(iy-129)"}, ": Index register offset too far.", {0xFD, 0xCB, 0x46}},
    {{"  ld a,(ix+%2)"}, ": Index register offset jump too far.", {0xDD, 0x7E}},
    {{"  ld a,(ix+Nowhere)"}, ": Index reference to undefined label.", {0xDD, 0x7E}},
    {{"  jr Far", "  org 40300", "Far: nop"}, ": Relative jump too far.", {0x18, 0x00}},
    {{"  jr 40002+128"}, ": Relative jump too far.", {0x18}},
    {{"  jr 40002-129"}, ": Relative jump too far.", {0x18}},
    {{"  jr %2"}, ": Relative jump too far.", {0x18}},
    {{"  jr"}, ": Relative jump too far.", {0x18}},
    {{"  jr Nowhere"}, ": Relative jump to undefined label.", {0x18}},
    {{"  djnz nowhere"}, ": Relative jump to undefined label.", {0x10}},
    {{"  call Nowhere"}, ": Label not defined.", {0xCD}},
    {{"  ld a,%2"}, ": Invalid parameter value.", {0x3E}},
    {{"  ld a,"}, ": Invalid parameter value.", {0x3E}},
    {{"  ld a,Fetch"}, ": Invalid parameter value.", {0x3E}},
    {{"  ld (ix+200),5"}, ": Index offset too far.", {0xDD, 0x36}},
    {{"  ld (ix+%2),5"}, ": Index offset too far.", {0xDD, 0x36}},
    {{"  ld (ix+Nowhere),5"}, ": Relative jump to undefined label.", {0xDD, 0x36}},
    {{"  ld (ix+1),Nowhere"}, ": Label not defined.", {0xDD, 0x36, 0x01, 0x00}},
    {{"  ld (iy-1),%2"}, ": Invalid parameter value.", {0xFD, 0x36, 0xFF, 0x00}},
    {{"  ld (ix+1),"}, ": Invalid parameter value.", {0xDD, 0x36, 0x01, 0x00}},
    {{"X equ $+1"}, ": Invalid hex value.", {}},
    {{"X equ 1+2h"}, ": Invalid hex value.", {}},
    {{"  defb 1,Nowhere,3"}, ": Label not defined.", {0x01, 0x00, 0x03}},
    {{"  defw Fetch"}, ": Invalid parameter value.", {0x00, 0x00}},
    {{"  djnz ?"}, ": Relative jump too far.", {0x10}},
    {{"  jr (ix+3)"}, ": Relative jump too far.", {0x18}},
    {{"  djnz (iy)"}, ": Relative jump too far.", {0x10}},
    {{"  ld a,(ix?)"}, ": Index register offset jump too far.", {0xDD, 0x7E}},
};

class PassTwoErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PassTwoErrorTest, ReportsTheLineAndKeepsItsBytes) {
  const ErrorCase& c = GetParam();
  std::vector<std::string> listing{"  org 40000"};
  listing.insert(listing.end(), c.lines.begin(), c.lines.end());
  // The failing line is the first of c.lines.
  const asmtest::AssemblyRun run = Assemble(listing);
  EXPECT_EQ(run.LineMessages(), std::vector<std::string>{Line(2, c.text)}) << c.lines.front();
  EXPECT_EQ(run.code, c.bytes) << c.lines.front();
  EXPECT_EQ(run.length, static_cast<int32_t>(c.bytes.size()));
  EXPECT_EQ(run.Summary(), "Assembly terminated - 1 error(s), 0 warning(s).");
}

INSTANTIATE_TEST_SUITE_P(Lines, PassTwoErrorTest, ::testing::ValuesIn(kErrorCases));

TEST(IsIndexOperand, LooksAtTheFirstOperandAndAfterOneCharacter) {
  const struct {
    const char* key;
    bool index;
  } cases[] = {
      {"(IX+5)", true},  {"(IY)", true},     {"A,(IX+5)", true}, {"7,(IY-1)", true}, {"(IX", true},
      {"HL,(IX)", false}, {"(HL)", false},  {"NZ,LOOP", false}, {"IX", false},      {"", false},
      {"A,(I", false},    {"A,(IZ+1)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsIndexOperand(c.key), c.index) << c.key;
}

TEST(PassTwoLine, TableErrorCountsAsErrorAndKeepsBytesInStep) {
  InstructionTable table;
  LoadInstructionTableText(table, "JR\t?\t2\t18\r\nNOP\t\t0\t00\r\n");
  const asmtest::AssemblyRun run = Assemble({"  jr $", "  nop"}, table);
  const std::string tableError =
      "[CPU Table Error] MEMORY_FILE, line 1: Instruction for relative jump should only have 1 parameter byte.";
  EXPECT_EQ(run.LineMessages(), (std::vector<std::string>{tableError, tableError}));
  EXPECT_EQ(run.code, (ByteSequence{0x18, 0x00, 0x00, 0x00}));
  EXPECT_EQ(run.Summary(), "Assembly terminated - 1 error(s), 0 warning(s).");
}

}  // namespace
}  // namespace qf::assembler
