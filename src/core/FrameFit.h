#pragma once
// Fits a picture of a machine's visible TV frame (what the TV Preview draws
// at scale 1) to a design frame: each of its lines becomes a row whose
// colour cells and spacers change colour on the units the picture changes
// on, as near as the cells' widths allow, in the machine colours nearest the
// picture's. The paper's pixels carry no border colour and are not fitted.

#include <cstdint>

#include "Design.h"
#include "RgbPicture.h"
#include "TimingModel.h"

namespace qf {

struct FrameFit {
  DesignFrame frame;            // every line's row and the six slots' colours; held for 1 TV frame
  int64_t borderPixels = 0;     // the picture's pixels the border shows (all but the paper's)
  int64_t differingPixels = 0;  // of those, the ones the frame draws in another colour than the picture
};

// The frame for a picture of exactly the machine's visible frame size
// (MachineFrame::FrameWidth() x FrameHeight(), kFrameLines lines); another
// size is a fault of the caller (std::invalid_argument), who scales first.
// A picture in more than six machine colours keeps the six that leave the
// fewest pixels wrong; Background is the colour that does, and of those the
// one that leaves the most lines unpainted.
FrameFit FitFrame(const RgbPicture& picture, TimingModel model);

}  // namespace qf
