// The emulated machine runs the frame of a machine's entry: an added machine
// with a taller frame gets a taller picture, its frame length, its rows and
// its border colours.

#include <gtest/gtest.h>

#include "DocumentPreview.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "support/FakeMachine.h"

namespace qf {
namespace {

using machinetest::kFakeModel;
using FakeMachineFrameTest = machinetest::WithFakeMachine;

TEST_F(FakeMachineFrameTest, ThePreviewRunsAndDrawsTheEntrysFrame) {
  BorderDocument document;
  document.SetTiming(kFakeModel);
  BorderImage picture;
  picture.SetCell(0, 0, 1);
  document.ReplacePicture(Strip::Top, picture);
  document.ReplacePicture(Strip::Bottom, picture);
  const preview::DocumentFrame shown = preview::PreviewDesign(document.CurrentDesign(), AssembleDesign(document.CurrentDesign()));
  ASSERT_TRUE(shown.outcome.ok()) << shown.outcome.error;
  const MachineFrame& fake = MachineFor(kFakeModel).frame;
  EXPECT_EQ(shown.run.timing.FrameLength(), 224 * 330);
  EXPECT_EQ(shown.run.timing.model, kFakeModel);
  EXPECT_EQ(shown.run.frame.height, fake.visibleLines);
  EXPECT_EQ(shown.run.frame.width, fake.FrameWidth());
  // The top left corner shows the Background, black, in the entry's colours.
  EXPECT_EQ(shown.run.frame.At(0, 0), 0x102030u);
  // Every write of the shown frame is counted in the fake's frame length, so
  // each one met its listing line and every row was found.
  for (const preview::BorderWrite& write : shown.run.borderWrites) EXPECT_LT(write.tState, fake.FrameLength());
  for (size_t strip = 0; strip < 2; ++strip) {
    for (int row = 0; row < kRows; ++row) EXPECT_TRUE(shown.rowStart[strip][static_cast<size_t>(row)]) << row;
  }
}

}  // namespace
}  // namespace qf
