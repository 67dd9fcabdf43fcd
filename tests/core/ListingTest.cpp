/*
 * Pins the text of whole listings for four timing models: line counts, header, register setup,
 * waits, frame end, interrupt setup, palette values and the org line. Each test builds options and
 * pictures, calls GenerateListing and compares a cut of the result, taken with Section, RowBlock
 * or Tail, with lines spelled out here. The cuts include their marker lines where Section is used,
 * so the expected lists carry them as well. Row contents are left mostly to the golden file, and
 * the tests expect a bottom part only when the bottom picture holds something other than
 * Background.
 */
#include <gtest/gtest.h>

#include "Listing.h"
#include "ListingTestSupport.h"
#include "support/TestFiles.h"

namespace qf {
namespace {

using test::Code;
using Lines = std::vector<std::string>;

const char* ModelName(TimingModel timing) {
  switch (timing) {
    case TimingModel::Spectrum48K: return "48K";
    case TimingModel::Spectrum128K: return "128K";
    case TimingModel::Pentagon: return "Pentagon";
    case TimingModel::SamCoupe: return "SAM";
    case TimingModel::Spectrum2A: return "+2A";
  }
  // Reached only for a value outside the enumerators; without a default label the compiler can
  // warn when a model is added.
  return "?";
}

ListingOptions Options(TimingModel timing, bool exitOnKeypress = true) {
  ListingOptions options;
  options.Timing = timing;
  options.ExitOnKeypress = exitOnKeypress;
  return options;
}

// One cell that is not Background is enough to bring in all 24 bottom rows. Column 30 lies beyond
// the cells a row has time for here (16 Background cells fill 192 T-states, 14 fill the SAM's
// 336), so the cell's value adds or removes no line, and a colour and a spacer give the same
// count.
BorderImage BottomWithOneCell(uint8_t value) {
  BorderImage bottom;
  bottom.SetCell(30, 17, value);
  return bottom;
}

std::string ReadGolden(const std::string& name) {
  return testsupport::ReadText(std::string(QF_TEST_DATA_DIR) + "/core/" + name);
}

// Text after the last CR LF is dropped, so "a\r\n\r\n" gives "a" and one empty line. A file with
// bare LF endings gives no lines at all, which the size check in the golden test reports.
Lines SplitCrLf(const std::string& text) {
  Lines lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The counts follow from the listing format's line tables (the 128K and
// Pentagon listings have one line more for the "ld c,$FE" that sets the port
// before the first out).
TEST(ListingTest, LineCounts) {
  struct Case { TimingModel timing; bool exit; bool bottom; size_t lines; };
  // The counts can be worked out from the lines in the tests below. On the 48K the bottom part is
  // a wait of 13 lines and 24 rows of 22 (a comment, 16 cells, 4 fill lines, an empty line): 13 +
  // 528 = 541, and 593 + 541 = 1134. The keypress exit is 13 lines in place of 2, hence 593
  // against 582; on the Pentagon and SAM it replaces 1.
  const Case cases[] = {
      {TimingModel::Spectrum48K, true, false, 593},   {TimingModel::Spectrum48K, false, false, 582},
      {TimingModel::Spectrum48K, true, true, 1134},   {TimingModel::Spectrum48K, false, true, 1123},
      {TimingModel::Spectrum128K, true, false, 571},  {TimingModel::Spectrum128K, false, false, 560},
      {TimingModel::Spectrum128K, true, true, 1090},  {TimingModel::Spectrum128K, false, true, 1079},
      {TimingModel::Pentagon, true, false, 594},      {TimingModel::Pentagon, false, false, 582},
      {TimingModel::Pentagon, true, true, 1130},      {TimingModel::Pentagon, false, true, 1118},
      {TimingModel::SamCoupe, true, false, 1191},     {TimingModel::SamCoupe, false, false, 1179},
      {TimingModel::SamCoupe, true, true, 2325},      {TimingModel::SamCoupe, false, true, 2313},
  };
  for (const Case& c : cases) {
    // A spacer is content too, so it brings in the bottom part like a colour.
    for (uint8_t bottomCell : {uint8_t{1}, SpacerCode}) {
      const BorderImage bottom = c.bottom ? BottomWithOneCell(bottomCell) : BorderImage{};
      const Listing listing = GenerateListing(BorderImage{}, bottom, Options(c.timing, c.exit));
      EXPECT_EQ(listing.size(), c.lines) << ModelName(c.timing) << " exit " << c.exit << " bottom " << c.bottom;
      // back() needs a listing that is not empty.
      ASSERT_FALSE(listing.empty());
      EXPECT_EQ(listing.back(), "");
    }
  }
}

// The golden file was written by the generator when it was first built and
// then reviewed line by line against the line tables of the listing format.
// It guards the text against unnoticed change; it is not an independent
// oracle for the timing, which ListingTimingTest counts from the text itself.
TEST(ListingTest, Default48KListingMatchesReviewedGoldenFile) {
  const Lines expected = SplitCrLf(ReadGolden("listing_48k_background.asm"));
  ASSERT_EQ(expected.size(), 593u);
  EXPECT_EQ(GenerateListing(BorderImage{}, BorderImage{}, ListingOptions{}), expected);
}

TEST(ListingTest, HeaderCreditsAreCommentsInPlainAscii) {
  for (TimingModel timing : {TimingModel::Spectrum48K, TimingModel::SamCoupe}) {
    const Listing listing = GenerateListing(BorderImage{}, BorderImage{}, Options(timing));
    EXPECT_EQ(listing[0], "; Created by \"The Quillframe 3000\"");
    EXPECT_EQ(listing[1].substr(0, 1), ";");
    EXPECT_EQ(listing[2], "; Please use this code freely.");
    EXPECT_EQ(listing[3], "");
    for (const std::string& line : listing) {
      // Where char is signed, bytes from 128 up are negative and fail the first comparison; tabs
      // and line ends fail it too.
      for (char ch : line) EXPECT_TRUE(ch >= 32 && ch < 127) << line;
    }
  }
  const Listing sam = GenerateListing(BorderImage{}, BorderImage{}, Options(TimingModel::SamCoupe));
  // The SAM header has a second credit and another empty line, which moves org from index 4 to
  // index 6.
  EXPECT_EQ(sam[4].substr(0, 1), ";");
  EXPECT_NE(sam[4], sam[1]);
  EXPECT_EQ(sam[5], "");
  EXPECT_EQ(sam[6], Code("org   40000"));
}

TEST(ListingTest, RegisterSetupSetsThePortOn128KAndPentagon) {
  // The default palette holds the slot numbers themselves: slot 0 in A, slots 4 and 5 in HL, slots
  // 2 and 3 in DE. Slot 1 belongs in B, which the wait loops use as a counter, so it is loaded
  // after the wait by "ld bc,$01FE", together with the port in C.
  const Lines common = {"Start:            call  SetupIntHandler", "",
                        Code("; Setup registers for our chosen border colours"),
                        Code("; C is used by the display loop so is out of bounds"), Code("ld    a,0"),
                        Code("ld    hl,$0405"), Code("ld    de,$0203")};
  for (TimingModel timing :
       {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon, TimingModel::SamCoupe}) {
    Lines expected = common;
    if (timing == TimingModel::Spectrum128K || timing == TimingModel::Pentagon) {
      expected.push_back(Code("ld    c,$FE"));
    }
    expected.push_back("");
    expected.push_back("BorderLoop:");
    const Listing listing = GenerateListing(BorderImage{}, BorderImage{}, Options(timing));
    EXPECT_EQ(test::Section(listing, common.front(), "BorderLoop:"), expected) << ModelName(timing);
  }
}

// The wait lines, constants included, are the listing format's own text;
// where those constants put the strips is checked by ListingTimingTest.
TEST(ListingTest, FrameStartAndFirstWaitPerModel) {
  const std::string head[] = {"BorderLoop:", Code("halt           ; wait for start of frame"),
                              Code("out   (c),a    ; background colour")};
  // scf sets the carry, so the two "jr nc" lines fall through and just use up time.
  const Lines spectrumLoop = {"WaitLoop1:        djnz  WaitLoop1", Code("dec   c"), Code("jr    nz,WaitLoop1"),
                              Code("scf"), Code("jr    nc,WaitLoop1  ; for timing - never jumps"),
                              Code("jr    nc,WaitLoop1  ; for timing - never jumps"), "", Code("ld    bc,$01FE"), ""};
  struct Case { TimingModel timing; Lines wait; };
  // B counts the first pass and C the passes: $A5 is 165 turns of djnz, then B wraps from 0 for
  // 256 turns in each of the other two passes, 677 in all.
  Lines wait48K = {Code("ld    bc,$a503")};
  wait48K.insert(wait48K.end(), spectrumLoop.begin(), spectrumLoop.end());
  Lines wait128K = {Code("ld    bc,$9f03"), Code("nop")};
  wait128K.insert(wait128K.end(), spectrumLoop.begin(), spectrumLoop.end());
  const Case cases[] = {
      {TimingModel::Spectrum48K, wait48K},
      {TimingModel::Spectrum128K, wait128K},
      {TimingModel::Pentagon,
       {Code("ld    bc,$DD03"), "WaitLoop1:        nop", Code("djnz  WaitLoop1"), Code("dec   c"),
        Code("jr    nz,WaitLoop1"), "", Code("ld    bc,$01FE"), Code("nop"), Code("nop"), ""}},
      {TimingModel::SamCoupe,
       {Code("ld    bc,$1305"), "WaitLoop1:        djnz  WaitLoop1", Code("dec   c"), Code("jr    nz,WaitLoop1"), "",
        Code("ld    bc,$01FE")}},
  };
  for (const Case& c : cases) {
    Lines expected(std::begin(head), std::end(head));
    expected.insert(expected.end(), c.wait.begin(), c.wait.end());
    expected.push_back(Code("; Row 0"));
    const Listing listing = GenerateListing(BorderImage{}, BorderImage{}, Options(c.timing));
    EXPECT_EQ(test::Section(listing, "BorderLoop:", Code("; Row 0")), expected) << ModelName(c.timing);
  }
}

TEST(ListingTest, BottomWaitPerModel) {
  struct Case { TimingModel timing; Lines wait; };
  const std::string loop2 = "WaitLoop2:        djnz  WaitLoop2";
  // Used as a delay, but it overwrites A. The two waits that contain it therefore load the
  // background colour again with "ld a,00" before the bottom rows start.
  const std::string slowLoad = Code("ld    a,(22528)");
  const Case cases[] = {
      {TimingModel::Spectrum48K,
       {Code("ld    bc,$d80d"), loop2, Code("dec   c"), Code("jr    nz,WaitLoop2"), Code("ld    bc,$01FE"), slowLoad,
        slowLoad, slowLoad, slowLoad, slowLoad, slowLoad, Code("ld    a,00"), Code("out   (c),a")}},
      // The 128K wait leaves C at 0; the line after scf sets the port again.
      {TimingModel::Spectrum128K,
       {Code("ld    bc,$130e"), loop2, Code("dec   c"), Code("jr    nz,WaitLoop2"), Code("ld    b,$01"), slowLoad,
        slowLoad, slowLoad, slowLoad, slowLoad, Code("scf"), Code("ld    c,$FE"), Code("nop"), Code("nop"),
        Code("ld    a,00")}},
      {TimingModel::Pentagon,
       {Code("ld    bc,$df0d"), loop2, Code("dec   c"), Code("jr    nz,WaitLoop2"), Code("ld    bc,$01FE"),
        Code("nop"), Code("scf"), Code("jr    nc,WaitLoop2")}},
      {TimingModel::SamCoupe,
       {Code("ld    bc,$e712"), loop2, Code("dec   c"), Code("jr    nz,WaitLoop2"), Code("ld    bc,$01FE"),
        Code("nop")}},
  };
  for (const Case& c : cases) {
    const Listing listing = GenerateListing(BorderImage{}, BottomWithOneCell(3), Options(c.timing));
    Lines expected = {Code("; Row 23")};
    // Row 23 is taken from the listing under test, so this test pins the wait and its place
    // between the two rows, not the row itself. That is why the block is also checked for not
    // being empty.
    const Lines row23 = test::RowBlock(listing, "; Row ", 23);
    expected.insert(expected.end(), row23.begin(), row23.end());
    expected.push_back("");
    expected.insert(expected.end(), c.wait.begin(), c.wait.end());
    expected.push_back(Code("; Bottom Row 0"));
    EXPECT_FALSE(row23.empty());
    EXPECT_EQ(test::Section(listing, Code("; Row 23"), Code("; Bottom Row 0")), expected) << ModelName(c.timing);
  }
}

Lines InterruptSetup(const std::string& handlerComment, const std::string& firstByte) {
  return {"",
          "SetupIntHandler:  di",
          Code("; Put JR at $FFFF = JR to $FFF4"),
          Code("ld    a,$18"),
          Code("ld    ($FFFF),a"),
          "",
          Code(handlerComment),
          Code("ld    hl,$FFF4"),
          Code(firstByte),
          Code("inc   hl"),
          Code("ld    (hl),$FB"),
          Code("inc   hl"),
          Code("ld    (hl),$C9"),
          "",
          Code("; Put interrupt vector table at $FE00"),
          Code("ld    hl,$FE00"),
          Code("ld    (hl),$FF"),
          Code("ld    de,$FE01"),
          Code("ld    bc,$0100"),
          Code("ldir"),
          Code("ld    a,$FE"),
          Code("ld    i,a"),
          Code("im    2"),
          Code("ei"),
          Code("ret"),
          ""};
}

// With A at 0 the port read covers all keyboard rows at once, and a pressed key reads as a 0 bit;
// $1F after the mask therefore means no key, and the loop goes on. "ld a,0" can stand between cp
// and jp because it leaves the flags alone; it puts back the background colour that the first out
// after BorderLoop writes.
Lines KeypressExit(const std::string& restoreI) {
  return {Code("xor   a"),   Code("in    a,($FE)"), Code("and   $1F"), Code("cp    $1F"),
          Code("ld    a,0"), Code("jp    z,BorderLoop"), "", "ReturnToBASIC:    di",
          Code(restoreI), Code("ld    i,a"), Code("im    1"), Code("ei"), Code("ret")};
}

TEST(ListingTest, EndOfFrameAndInterruptSetupPerModel) {
  const Lines spectrumH = InterruptSetup("; Put an NOP, EI, RET at $FFF4", "ld    (hl),$00");
  const Lines plainH = InterruptSetup("; Put a NOP, EI, RET at $FFF4", "ld    (hl),0");
  const Lines loopWithLoad = {Code("ld    a,0"), Code("jp    BorderLoop")};
  const Lines loopOnly = {Code("jp    BorderLoop")};
  // setup points at one of the two lists above, which outlive the cases.
  struct Case { TimingModel timing; bool exit; Lines frameEnd; const Lines* setup; };
  const Case cases[] = {
      {TimingModel::Spectrum48K, true, KeypressExit("ld    a,$3F"), &spectrumH},
      {TimingModel::Spectrum48K, false, loopWithLoad, &spectrumH},
      {TimingModel::Spectrum128K, true, KeypressExit("xor   a"), &spectrumH},
      {TimingModel::Spectrum128K, false, loopWithLoad, &spectrumH},
      {TimingModel::Pentagon, true, KeypressExit("ld    a,$3F"), &plainH},
      {TimingModel::Pentagon, false, loopOnly, &plainH},
      {TimingModel::SamCoupe, true, KeypressExit("xor   a"), &plainH},
      {TimingModel::SamCoupe, false, loopOnly, &plainH},
  };
  for (const Case& c : cases) {
    // The frame end follows the empty line that closes the last row block.
    Lines expected = {""};
    expected.insert(expected.end(), c.frameEnd.begin(), c.frameEnd.end());
    expected.insert(expected.end(), c.setup->begin(), c.setup->end());
    const Listing listing = GenerateListing(BorderImage{}, BorderImage{}, Options(c.timing, c.exit));
    // Comparing exactly as many lines as are expected also proves that nothing follows the
    // interrupt setup.
    EXPECT_EQ(test::Tail(listing, expected.size()), expected) << ModelName(c.timing) << " exit " << c.exit;
  }
}

TEST(ListingTest, SlotsWithoutColourGiveMinusOneAndEightHexDigits) {
  ListingOptions options = Options(TimingModel::Spectrum48K);
  // Slots 0, 1 and 4 have no colour. Decimal lines show them as -1 and hex lines as FFFFFFFF, so
  // slots 4 and 5 in HL join to $FFFFFFFF05, and slot 1 with the port to $FFFFFFFFFE.
  options.Palette = {kNoColour, kNoColour, 2, 3, kNoColour, 5};
  struct Case { TimingModel timing; bool exit; Lines present; };
  const Case cases[] = {
      {TimingModel::Spectrum48K, true,
       {Code("ld    a,-1"), Code("ld    hl,$FFFFFFFF05"), Code("ld    bc,$FFFFFFFFFE"), Code("ld    a,FFFFFFFF")}},
      {TimingModel::Spectrum128K, false,
       {Code("ld    a,-1"), Code("ld    b,$FFFFFFFF"), Code("ld    a,FFFFFFFF")}},
  };
  for (const Case& c : cases) {
    options.Timing = c.timing;
    options.ExitOnKeypress = c.exit;
    // The bottom cell is needed because "ld a,FFFFFFFF" and the 128K "ld b" line belong to the
    // bottom wait.
    const Listing listing = GenerateListing(BorderImage{}, BottomWithOneCell(1), options);
    for (const std::string& line : c.present) {
      EXPECT_NE(std::find(listing.begin(), listing.end(), line), listing.end()) << ModelName(c.timing) << ": " << line;
    }
    // C3 and G5 (or N1) both load a with the decimal form.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), Code("ld    a,-1")), 2) << ModelName(c.timing);
  }
}

TEST(ListingTest, PaletteColoursReachTheirRegisters) {
  ListingOptions options = Options(TimingModel::Spectrum48K);
  // Six different values, so a swap of two registers shows: slots 4 and 5 (3 and 2) must give HL
  // $0302, and slot 1 (6) the high byte of $06FE. Slot 0 appears in decimal in the setup and as
  // two hex digits in the bottom wait.
  options.Palette = {7, 6, 5, 4, 3, 2};
  const Listing listing = GenerateListing(BorderImage{}, BottomWithOneCell(1), options);
  for (const std::string& line : {Code("ld    a,7"), Code("ld    hl,$0302"), Code("ld    de,$0504"),
                                  Code("ld    bc,$06FE"), Code("ld    a,07")}) {
    EXPECT_NE(std::find(listing.begin(), listing.end(), line), listing.end()) << line;
  }
}

TEST(ListingTest, OrgValueLineAndFallbackReason) {
  // fallsBack: the text does not give its own address, so the code goes to 40000 and the user is told why.
  struct Case { const char* text; int value; bool fallsBack; };
  // The highest address accepted is 65023 ($FDFF), because the interrupt vector table starts at
  // $FE00. A leading space, a plus sign and the prefixes $, 0x and x are accepted; trailing
  // characters, # and an h suffix are not. "40000" and "abc" give the same address, so only the
  // reason tells them apart.
  const Case cases[] = {
      {"40000", 40000, false}, {"0", 0, false},         {"65023", 65023, false}, {"65024", 40000, true},
      {"-1", 40000, true},     {"", 40000, true},       {"abc", 40000, true},    {"100 ", 40000, true},
      {" 100", 100, false},    {"$9C40", 40000, false}, {"$FDFF", 65023, false}, {"0x8000", 32768, false},
      {"x10", 16, false},      {"+25", 25, false},      {"99999999999", 40000, true}, {"4O000", 40000, true},
      {"#8000", 40000, true},  {"8000h", 40000, true},  {"1e4", 40000, true},    {"70000", 40000, true}};
  for (const Case& c : cases) {
    const Org org = Org::Parse(c.text);
    EXPECT_EQ(org.address, c.value) << '"' << c.text << '"';
    EXPECT_EQ(org.text, c.text) << "the text is kept as typed";
    const std::optional<std::string>& reason = org.fallbackReason;
    EXPECT_EQ(reason.has_value(), c.fallsBack) << '"' << c.text << '"';
    if (reason) {
      EXPECT_NE(reason->find("the code goes to 40000."), std::string::npos) << *reason;
    }
    ListingOptions options;
    options.Org = org;
    const Listing listing = GenerateListing(BorderImage{}, BorderImage{}, options);
    // The address is printed in decimal whatever the input form, so "$9C40" also gives "org
    // 40000". Index 4 holds for the default 48K options.
    EXPECT_EQ(listing[4], Code("org   " + std::to_string(c.value))) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace qf
