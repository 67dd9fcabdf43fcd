// Faults the engine must report instead of drawing a frame that the machine
// would not show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PreviewFixture.h"

namespace qf {
namespace {

BorderImage OneCell(uint8_t slot) {
  BorderImage image;
  image.SetCell(0, 0, slot);
  return image;
}

// Replaces the first line equal to `from` after `after` with `to`.
void ReplaceLine(Listing& listing, const std::string& after, const std::string& from, const std::string& to) {
  auto start = std::find(listing.begin(), listing.end(), after);
  ASSERT_NE(start, listing.end()) << after;
  auto line = std::find(start, listing.end(), from);
  ASSERT_NE(line, listing.end()) << from;
  *line = to;
}

preview::PreviewResult RunListing(const Listing& listing, TimingModel timing) {
  const std::vector<uint8_t> code = previewtest::AssembleCode(listing);
  EXPECT_FALSE(code.empty());
  preview::PreviewInput input;
  input.code = code;
  input.org = 40000;
  input.timing = timing;
  input.listingLineAt = previewtest::LineAddresses(listing, code, 40000);
  return preview::RunFrames(input);
}

const std::string kWaitLoop2 = "WaitLoop2:        djnz  WaitLoop2";

// Hand-built from the 128K listing: the never-taken jump that once stood
// where the bottom wait now sets C to $FE leaves C at 0, so every out of the
// bottom rows writes to a port with A15 and A1 low.
Listing PortZeroListing(TimingModel timing) {
  ListingOptions options;
  options.Timing = timing;
  Listing listing = GenerateListing(BorderImage(), OneCell(2), options);
  if (timing == TimingModel::Pentagon) {
    ReplaceLine(listing, kWaitLoop2, "                  ld    bc,$01FE", "                  ld    bc,$0100");
  } else {
    ReplaceLine(listing, kWaitLoop2, "                  ld    c,$FE", "                  jr    nz,WaitLoop2");
  }
  return listing;
}

TEST(Faults, AWriteThatReachesThePagingPortQuotesItsListingLine) {
  for (TimingModel timing : {TimingModel::Spectrum128K, TimingModel::Pentagon}) {
    const Listing listing = PortZeroListing(timing);
    const preview::PreviewResult result = RunListing(listing, timing);
    ASSERT_FALSE(result.faults.empty());
    const preview::Fault& fault = result.faults.front();
    EXPECT_EQ(fault.kind, preview::FaultKind::PagingPortWrite);
    EXPECT_EQ(fault.port & 0x8002, 0);
    // Bottom row 0 starts with the painted Colour 2 cell: out (c),d, with B
    // holding Colour 1 and C left at 0.
    EXPECT_NE(fault.message.find("line \"out   (c),d\""), std::string::npos) << fault.message;
    EXPECT_NE(fault.message.find("writes $02 to port $0100"), std::string::npos) << fault.message;
    EXPECT_NE(fault.message.find("$7FFD"), std::string::npos) << fault.message;
    EXPECT_GT(fault.occurrences, 1) << "every frame's bottom rows write there";
  }
}

TEST(Faults, TheSameWritesAreHarmlessOnThe48K) {
  ListingOptions options;
  options.Timing = TimingModel::Spectrum128K;
  const preview::PreviewResult result = RunListing(PortZeroListing(TimingModel::Spectrum128K),
                                                   TimingModel::Spectrum48K);
  EXPECT_TRUE(result.faults.empty());
}

TEST(Faults, CodeThatLeavesTheRoutineIsARunaway) {
  // ld a,7 ; jp $8000: a jump out of the loaded code.
  const std::vector<uint8_t> code = {0x3E, 0x07, 0xC3, 0x00, 0x80};
  preview::PreviewInput input;
  input.code = code;
  input.org = 40000;
  const preview::PreviewResult result = preview::RunFrames(input);
  ASSERT_EQ(result.faults.size(), 1u);
  EXPECT_EQ(result.faults.front().kind, preview::FaultKind::Runaway);
  EXPECT_EQ(result.faults.front().pc, 0x8000);
  EXPECT_TRUE(result.Stopped());
}

// The +2A/+3 decodes $7FFD from A15, A14 and A1 and $1FFD from A15 to A12
// and A1 (Fuse's machines_periph.c): the 128K's port-zero writes reach
// neither, and a write to $1FFD, which would page the ROM or map RAM over
// the interrupt table, is a fault of its own.
TEST(Faults, ThePlus2AFaultsOnlyItsOwnTwoPagingPorts) {
  EXPECT_TRUE(RunListing(PortZeroListing(TimingModel::Spectrum128K), TimingModel::Spectrum2A).faults.empty());
  // ld bc,$1FFD ; ld a,4 ; out (c),a ; ld b,$7F ; out (c),a ; jp $
  const uint16_t jump = 40000 + 11;
  const std::vector<uint8_t> code = {0x01, 0xFD, 0x1F, 0x3E, 0x04, 0xED, 0x79, 0x06, 0x7F, 0xED, 0x79,
                                     0xC3, static_cast<uint8_t>(jump & 0xFF), static_cast<uint8_t>(jump >> 8)};
  preview::PreviewInput input;
  input.code = code;
  input.org = 40000;
  input.timing = TimingModel::Spectrum2A;
  const preview::PreviewResult result = preview::RunFrames(input);
  ASSERT_EQ(result.faults.size(), 2u);
  EXPECT_EQ(result.faults[0].port, 0x1FFD);
  EXPECT_NE(result.faults[0].message.find("A15, A14, A13 and A1 low, A12 high as a write to port $1FFD"),
            std::string::npos)
      << result.faults[0].message;
  EXPECT_EQ(result.faults[1].port, 0x7FFD);
  EXPECT_NE(result.faults[1].message.find("A15 and A1 low, A14 high as a write to the memory-paging port $7FFD"),
            std::string::npos)
      << result.faults[1].message;
}

}  // namespace
}  // namespace qf
