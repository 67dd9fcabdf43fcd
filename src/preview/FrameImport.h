#pragma once
// A frame picture imported from a PNG, as both front ends offer it: read,
// brought to the machine's visible frame size, fitted to a design frame,
// and told in the same words wherever it is imported.

#include <string>

#include "FrameFit.h"
#include "MarrowUtils.h"
#include "TimingModel.h"

namespace qf::preview {

struct ImportedFrame {
  FrameFit fit;
  int pictureWidth = 0;  // the picture as the file holds it
  int pictureHeight = 0;
  bool scaled = false;  // whether it was another size than the frame's
};

// Reads the PNG at `path` and fits it to a frame of `model`; a picture of
// another size than the frame's is scaled to it by nearest neighbour (see
// ScaledPicture). The refusal names the file.
Outcome ImportFramePng(const std::string& path, TimingModel model, ImportedFrame& imported);

// What the import did: "12 of 52224 border pixels differ from the picture."
// with, for a scaled picture, how it was scaled.
std::string ImportSummary(const ImportedFrame& imported, TimingModel model);

}  // namespace qf::preview
