#include "Preview.h"

#include <algorithm>
#include <array>

#include "Machine.h"

namespace qf::preview {
namespace {

// The paper's colour: the loader's PAPER 7 (white) after CLS.
constexpr int kPaperColour = 7;

}  // namespace

uint32_t MachineColour(TimingModel model, int colour) {
  return MachineFor(model).border.colours[static_cast<size_t>(colour & 7)];
}

Frame RenderFrame(const MachineTiming& timing, const std::vector<BorderWrite>& writes, int frameNumber,
                  uint8_t colourBefore) {
  Frame frame;
  frame.width = timing.FrameWidth();
  frame.height = timing.FrameHeight();
  frame.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
  const int64_t frameStart = static_cast<int64_t>(frameNumber) * timing.FrameLength();
  auto absolute = [&](const BorderWrite& write) {
    return static_cast<int64_t>(write.frame) * timing.FrameLength() + write.tState;
  };
  std::array<uint32_t, 8> rgb{};
  for (int c = 0; c < 8; ++c) rgb[static_cast<size_t>(c)] = timing.Colour(c);
  // T-states are visited in the order the beam draws them, so one pass over
  // the log finds the colour in force at the end of each one's border cell;
  // every T-state is pixelsPerT pixels wide.
  size_t next = 0;
  uint8_t colour = colourBefore;
  for (int y = 0; y < frame.height; ++y) {
    uint32_t* row = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
    const int64_t lineStart = frameStart + timing.TStateAtPixel(0, y);
    int64_t cellEnd = timing.BorderCellEnd(lineStart);
    for (int i = 0; i < timing.visibleWidthT; ++i) {
      if (lineStart + i > cellEnd) cellEnd += timing.borderCellT;
      while (next < writes.size() && absolute(writes[next]) <= cellEnd) colour = writes[next++].colour;
      std::fill_n(row + i * timing.pixelsPerT, timing.pixelsPerT, rgb[colour & 7]);
    }
  }
  frame.paperX = (timing.paperLeftT - timing.visibleLeftT) * timing.pixelsPerT;
  frame.paperY = timing.firstPaperLine - timing.visibleTopLine;
  frame.paperWidth = timing.paperWidthT * timing.pixelsPerT;
  frame.paperHeight = timing.paperLines;
  const uint32_t paper = timing.Colour(kPaperColour);
  for (int y = frame.paperY; y < frame.paperY + frame.paperHeight; ++y) {
    for (int x = frame.paperX; x < frame.paperX + frame.paperWidth; ++x) {
      frame.pixels[static_cast<size_t>(y) * frame.width + x] = paper;
    }
  }
  return frame;
}

PreviewResult RunFrames(const PreviewInput& input) {
  Machine machine(input);
  machine.Run();
  PreviewResult result = machine.TakeResult();
  result.frameNumber = input.frames;
  // The loader's BORDER 0 is in force until the routine's first write.
  result.frame = RenderFrame(result.timing, result.borderWrites, result.frameNumber, 0);
  return result;
}

}  // namespace qf::preview
