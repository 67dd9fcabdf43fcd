// The machine table: every model has one entry whose names lead back to it,
// and a machine added as one entry is what the generators, the placement
// rules and the names then follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "BorderDocument.h"
#include "Listing.h"
#include "Machines.h"
#include "OrgRules.h"
#include "support/FakeMachine.h"

namespace qf {
namespace {

using machinetest::kFakeModel;
using machinetest::kFakeWaitLine;
using machinetest::WithFakeMachine;

TEST(MachinesTest, EveryEntryHasItsOwnKeyAndNames) {
  std::set<TimingModel> keys;
  std::set<std::string_view> names;
  for (const MachineDescription& machine : Machines()) {
    EXPECT_TRUE(keys.insert(machine.model).second);
    EXPECT_TRUE(names.insert(machine.names.commandLine).second);
    EXPECT_EQ(&MachineFor(machine.model), &machine);
    EXPECT_EQ(MachineNamed(machine.names.commandLine), &machine);
  }
  // The frame lengths each machine's documentation gives.
  EXPECT_EQ(MachineFor(TimingModel::Spectrum48K).frame.FrameLength(), 69888);
  EXPECT_EQ(MachineFor(TimingModel::Spectrum128K).frame.FrameLength(), 70908);
  EXPECT_EQ(MachineFor(TimingModel::Pentagon).frame.FrameLength(), 71680);
  EXPECT_EQ(MachineFor(TimingModel::SamCoupe).frame.FrameLength(), 119808);
  EXPECT_EQ(MachineNamed("SAM"), &MachineFor(TimingModel::SamCoupe));
  EXPECT_EQ(MachineNamed("48K"), &MachineFor(TimingModel::Spectrum48K));
  EXPECT_EQ(MachineNamed("zx81"), nullptr);
  EXPECT_EQ(MachineNameChoices(), "48k, 128k, pentagon, sam or plus2a");
}

// The +2A/+3 answers to its other names too, in any case; the table's
// first four keep their main-window buttons, and it has none.
TEST(MachinesTest, ThePlus2AIsNamedEveryWayAndHasNoMainWindowButton) {
  const MachineDescription& plus2a = MachineFor(TimingModel::Spectrum2A);
  for (const char* name : {"plus2a", "PLUS2A", "+2a", "+2A", "plus3", "Plus3", "+3"}) {
    EXPECT_EQ(MachineNamed(name), &plus2a) << name;
  }
  EXPECT_EQ(MachineNamed("+2"), nullptr);
  EXPECT_EQ(plus2a.names.window, "+2A/+3 Spectrum");
  EXPECT_FALSE(plus2a.mainWindowButton);
  const auto buttons = std::count_if(Machines().begin(), Machines().end(),
                                     [](const MachineDescription& machine) { return machine.mainWindowButton; });
  EXPECT_EQ(buttons, 4);
  EXPECT_EQ(plus2a.frame.FrameLength(), 228 * 311);
  EXPECT_EQ(plus2a.frame.interruptLength, 32);
  EXPECT_FALSE(plus2a.memory.internalCycles);
  EXPECT_EQ(plus2a.io.kind, IoContentionKind::None);
  EXPECT_EQ(ContendedOrgReason(TimingModel::Spectrum2A, 32767).has_value(), true);
  EXPECT_EQ(ContendedOrgReason(TimingModel::Spectrum2A, 32768), std::nullopt);
}

TEST(MachinesTest, AModelWithoutAnEntryIsRefusedNotAnsweredForByAnother) {
  EXPECT_THROW(MachineFor(kFakeModel), std::out_of_range);
  ListingOptions options;
  options.Timing = kFakeModel;
  EXPECT_THROW(GenerateListing(BorderImage(), BorderImage(), options), std::out_of_range);
}

TEST(MachinesTest, AKeyCanHaveOneEntryOnly) {
  EXPECT_THROW(ScopedMachineEntry{MachineFor(TimingModel::Pentagon)}, std::invalid_argument);
}

using FakeMachineTest = WithFakeMachine;

TEST_F(FakeMachineTest, TheGeneratorLaysOutTheEntrysListingModelAndRowTiming) {
  BorderImage top;
  top.SetCell(0, 0, 1);
  top.SetCell(1, 0, 2);
  ListingOptions options;
  options.Timing = kFakeModel;
  const ListingRecords records = GenerateListingRecords(top, BorderImage(), options);
  const Listing text = ListingText(records);
  EXPECT_NE(std::find(text.begin(), text.end(), listing::Code(kFakeWaitLine)), text.end());
  // The entry's rows: each colour cell (the rest of the row is Background)
  // is an out and a nop, 16 T-states, until the cells reach 192 T.
  std::vector<int> offsets;
  int blockTime = 0;
  for (const ListingLine& line : records) {
    if (!line.place || line.place->strip != Strip::Top || line.place->row != 0) continue;
    if (line.writesBorder && line.place->column) offsets.push_back(line.place->blockOffset);
    blockTime = line.place->blockOffset + line.place->tStates;
  }
  std::vector<int> expected;
  for (int t = 0; t < 192; t += 16) expected.push_back(t);
  EXPECT_EQ(offsets, expected);
  EXPECT_EQ(blockTime, 240);
  EXPECT_EQ(CellWriteOffset(top, 0, 1, kFakeModel), 16);
  // The 48K's own listing is untouched by the added machine.
  options.Timing = TimingModel::Spectrum48K;
  const Listing spectrum = GenerateListing(top, BorderImage(), options);
  EXPECT_EQ(std::find(spectrum.begin(), spectrum.end(), listing::Code(kFakeWaitLine)), spectrum.end());
}

TEST_F(FakeMachineTest, PlacementRulesAndNamesComeFromTheEntry) {
  EXPECT_TRUE(HasContendedMemory(kFakeModel));
  EXPECT_EQ(ContendedOrgReason(kFakeModel, 36000), std::nullopt);
  const std::optional<std::string> reason = ContendedOrgReason(kFakeModel, 35999);
  ASSERT_TRUE(reason);
  EXPECT_NE(reason->find("(20000-35999) on the Fake Spectrum"), std::string::npos) << *reason;
  EXPECT_NE(reason->find("The lowest Org that works is 36000."), std::string::npos) << *reason;
  // Code that ends below the range keeps its timing.
  EXPECT_EQ(ContendedPlacementReason(kFakeModel, 19000, 100), std::nullopt);
  EXPECT_EQ(MachineNamed("FAKE"), &MachineFor(kFakeModel));
  EXPECT_EQ(MachineNameChoices(), "48k, 128k, pentagon, sam, plus2a or fake");
  BorderDocument document;
  document.SetTiming(kFakeModel);
  document.SetOrgText("33000");
  EXPECT_EQ(document.ExportImageKind(), ImageKind::Tape);
  EXPECT_TRUE(document.PlacementWarning());
}

}  // namespace
}  // namespace qf
