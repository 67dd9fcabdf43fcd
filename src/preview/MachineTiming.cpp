#include "MachineTiming.h"

namespace qf::preview {
namespace {

// The TV shows 48 border lines above and below the paper on every model.
constexpr int kVisibleBorderLines = 48;

MachineTiming Spectrum(TimingModel model, int tStatesPerLine, int lines, int interruptLength, int firstPaperLine) {
  MachineTiming timing;
  timing.model = model;
  timing.tStatesPerLine = tStatesPerLine;
  timing.linesPerFrame = lines;
  timing.frameLength = tStatesPerLine * lines;
  timing.interruptLength = interruptLength;
  timing.clockHz = 3500000;
  timing.firstPaperLine = firstPaperLine;
  // The ULA counts a line from the paper's left edge: the left border of a
  // line is drawn in the last 24 T-states of the line before.
  timing.paperLeftT = 0;
  timing.paperWidthT = 128;
  timing.visibleTopLine = firstPaperLine - kVisibleBorderLines;
  timing.visibleLines = 192 + 2 * kVisibleBorderLines;
  timing.visibleLeftT = -24;
  timing.visibleWidthT = 24 + 128 + 24;
  timing.pixelsPerT = 2;
  timing.hasPagingPort = model == TimingModel::Spectrum128K;
  return timing;
}

MachineTiming Pentagon() {
  MachineTiming timing = Spectrum(TimingModel::Pentagon, 224, 320, 36, 80);
  // 16 sync lines and 16 hidden border lines come before the 48 visible ones;
  // the line starts with 68 T-states of blanking and left border.
  timing.paperLeftT = 68;
  timing.visibleLeftT = 68 - 32;
  timing.visibleWidthT = 32 + 128 + 32;
  timing.hasPagingPort = true;
  return timing;
}

MachineTiming SamCoupe() {
  MachineTiming timing;
  timing.model = TimingModel::SamCoupe;
  timing.tStatesPerLine = 384;
  timing.linesPerFrame = 312;
  timing.frameLength = 384 * 312;
  timing.interruptLength = 128;
  timing.clockHz = 6000000;
  timing.firstPaperLine = 68;
  // The ASIC's raster runs one side border (64 T) behind the interrupt's
  // count: line L shows its left border from L * 384 + 64 and its paper from
  // L * 384 + 128; all 64 T of each side border are shown.
  timing.paperLeftT = 128;
  timing.paperWidthT = 256;
  timing.visibleTopLine = 68 - kVisibleBorderLines;
  timing.visibleLines = 192 + 2 * kVisibleBorderLines;
  timing.visibleLeftT = 64;
  timing.visibleWidthT = 64 + 256 + 64;
  // One pixel per T-state: the paper is 256 pixels wide as in screen mode 4.
  timing.pixelsPerT = 1;
  return timing;
}

}  // namespace

MachineTiming TimingFor(TimingModel model) {
  switch (model) {
    case TimingModel::Spectrum128K:
      return Spectrum(TimingModel::Spectrum128K, 228, 311, 36, 63);
    case TimingModel::Pentagon:
      return Pentagon();
    case TimingModel::SamCoupe:
      return SamCoupe();
    case TimingModel::Spectrum48K:
      break;
  }
  return Spectrum(TimingModel::Spectrum48K, 224, 312, 32, 64);
}

}  // namespace qf::preview
