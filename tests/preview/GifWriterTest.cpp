#include "GifWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "Machines.h"
#include "support/GifReader.h"
#include "support/TestFiles.h"

namespace qf {
namespace {

using testsupport::ReadGif;
using testsupport::ScratchFolder;

// A small frame in two colours: `left` on the left half, `right` on the right.
preview::Frame TwoColourFrame(uint32_t left, uint32_t right) {
  preview::Frame frame;
  frame.width = 6;
  frame.height = 4;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) frame.pixels.push_back(x < 3 ? left : right);
  }
  return frame;
}

// Each frame starts within half a hundredth of its true time, or of the pace
// of 50 frames a second where the machine is faster, and no delay is one a
// viewer would stretch to a tenth of a second.
TEST(GifDelays, KeepEveryMachinesPaceOverALongLoopWithoutDelaysViewersStretch) {
  for (const MachineDescription& machine : Machines()) {
    SCOPED_TRACE(std::string(machine.names.message));
    const int64_t length = machine.frame.FrameLength(), clock = machine.frame.clockHz;
    const std::vector<int> delays = preview::GifDelays(1000, length, clock);
    ASSERT_EQ(delays.size(), 1000u);
    int64_t shown = 0;
    for (size_t n = 0; n < delays.size(); ++n) {
      EXPECT_GE(delays[n], preview::kShortestGifDelay);
      shown += delays[n];
      const double perFrame = std::max(2.0, static_cast<double>(length) * 100.0 / static_cast<double>(clock));
      const double exact = static_cast<double>(n + 1) * perFrame;
      ASSERT_LE(std::abs(static_cast<double>(shown) - exact), 0.5) << "after frame " << n + 1;
    }
  }
}

TEST(GifWriter, WritesEveryFrameWithItsColoursAndDelayLoopingForEver) {
  ScratchFolder folder;
  const preview::Frame first = TwoColourFrame(0xD70000, 0x0000D7), second = TwoColourFrame(0xFFFFFF, 0x000000);
  const preview::Frame* frames[] = {&first, &second, &first};
  const int delays[] = {2, 3, 2};
  const std::string path = folder.File("loop.gif");
  ASSERT_TRUE(preview::WriteGif(path, frames, delays, 2).ok());

  const testsupport::GifRead gif = ReadGif(path);
  ASSERT_TRUE(gif.ok);
  EXPECT_TRUE(gif.loopsForever);
  EXPECT_EQ(gif.width, 12);
  EXPECT_EQ(gif.height, 8);
  ASSERT_EQ(gif.frames.size(), 3u);
  for (size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const testsupport::GifImage& image = gif.frames[n];
    EXPECT_EQ(image.delay, delays[n]);
    ASSERT_EQ(image.width, 12);
    ASSERT_EQ(image.height, 8);
    // Every frame pixel is a 2 x 2 block of its colour.
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 12; ++x) ASSERT_EQ(image.At(x, y), frames[n]->At(x / 2, y / 2)) << x << "," << y;
    }
  }
}

// A hold folds into one GIF frame, or into as many as keep each delay in
// the 16 bits a GIF has for it: a longer one would wrap and play short.
TEST(MergeRepeatedFrames, FoldsEachHoldIntoFramesWhoseDelaysAGifCanHold) {
  const preview::Frame red = TwoColourFrame(0xD70000, 0xD70000), blue = TwoColourFrame(0x0000D7, 0x0000D7);
  const preview::Frame redAgain = red;  // drawn alike, held apart
  const struct {
    std::vector<const preview::Frame*> frames;
    std::vector<int> delays;
    std::vector<const preview::Frame*> mergedFrames;
    std::vector<int> mergedDelays;
  } cases[] = {
      {{&red, &redAgain, &blue, &red}, {2, 3, 2, 2}, {&red, &blue, &red}, {5, 2, 2}},
      {{&red, &red, &blue}, {65534, 1, 2}, {&red, &blue}, {65535, 2}},
      {{&red, &red, &red, &blue}, {65534, 2, 3, 4}, {&red, &red, &blue}, {65534, 5, 4}},
      {std::vector<const preview::Frame*>(5, &red), std::vector<int>(5, 40000), std::vector<const preview::Frame*>(5, &red),
       std::vector<int>(5, 40000)},
  };
  for (const auto& c : cases) {
    std::vector<const preview::Frame*> frames = c.frames;
    std::vector<int> delays = c.delays;
    preview::MergeRepeatedFrames(frames, delays);
    EXPECT_EQ(frames, c.mergedFrames);
    EXPECT_EQ(delays, c.mergedDelays);
  }
}

TEST(GifWriter, RefusesFramesItCannotEncodeAndLeavesTheTarget) {
  ScratchFolder folder;
  const std::string path = folder.File("kept.gif");
  testsupport::WriteBytes(path, {'o', 'l', 'd'});
  const preview::Frame small = TwoColourFrame(1, 2);
  preview::Frame wide = small;
  wide.width = 3;
  wide.height = 8;
  preview::Frame manyColours = small;
  manyColours.width = 300;
  manyColours.height = 1;
  manyColours.pixels.resize(300);
  std::iota(manyColours.pixels.begin(), manyColours.pixels.end(), 0u);  // 300 colours, more than a GIF holds

  const preview::Frame* mixed[] = {&small, &wide};
  const preview::Frame* tooColourful[] = {&manyColours};
  const int two[] = {2, 2};
  EXPECT_FALSE(preview::WriteGif(path, mixed, two, 1).ok());
  EXPECT_FALSE(preview::WriteGif(path, tooColourful, std::span(two, 1), 1).ok());
  EXPECT_FALSE(preview::WriteGif(path, std::span(mixed, 1), two, 1).ok());  // a delay without its frame
  const int tooLong[] = {preview::kLongestGifDelay + 1};
  EXPECT_FALSE(preview::WriteGif(path, std::span(mixed, 1), tooLong, 1).ok());  // it would wrap
  EXPECT_EQ(testsupport::ReadBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace qf
