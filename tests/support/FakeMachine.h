#pragma once
// A machine the program does not ship, registered for a test's lifetime, to
// show that the generators, the placement rules, the names and the emulated
// frame all come from the machine's entry. It is a 48K with a taller frame,
// its own row timing, a wait line of its own, a contended range of its own
// and its own black.

#include <gtest/gtest.h>

#include "ListingModel.h"
#include "ListingText.h"
#include "Machines.h"

namespace qf::machinetest {

inline constexpr TimingModel kFakeModel = static_cast<TimingModel>(40);
inline constexpr const char* kFakeWaitLine = "; the fake machine's own wait";

// A 48K listing whose first wait starts with a line of its own.
inline listing::ListingModel FakeListingModel(const PaletteColours& palette, const listing::PictureLabels& labels) {
  listing::ListingModel model = listing::Spectrum48KListingModel(palette, labels);
  model.firstWait.insert(model.firstWait.begin(), listing::Code(kFakeWaitLine));
  return model;
}

inline MachineDescription FakeMachine() {
  MachineDescription fake = MachineFor(TimingModel::Spectrum48K);
  fake.model = kFakeModel;
  fake.names = {"Fake Spectrum", "Fake Spectrum", "fake", "Fake"};
  fake.frame.linesPerFrame = 330;
  fake.frame.visibleLines = 192 + 2 * 60;
  fake.frame.visibleTopLine = fake.frame.firstPaperLine - 60;
  // One nop after each out: a colour cell takes 16 T-states, and a line 240.
  fake.rows = {12, 1, 1, 192, 240};
  fake.listingModel = FakeListingModel;
  fake.placement = {30000, 20000, 36000};
  fake.border.colours[0] = 0x102030;  // its own black
  return fake;
}

// Registers the fake machine for the test's lifetime.
class WithFakeMachine : public ::testing::Test {
 protected:
  ScopedMachineEntry entry_{FakeMachine()};
};

}  // namespace qf::machinetest
