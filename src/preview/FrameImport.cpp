/*
 * Turns a PNG into a fitted frame for one timing model and words the result. The picture is read,
 * brought to the size of the model's visible frame where it differs, and fitted; the counts and
 * sizes kept on the way are what the summary is made from.
 */
#include "FrameImport.h"

#include "Machines.h"
#include "PngReader.h"

namespace qf::preview {

namespace {

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

Outcome ImportFramePng(const std::string& path, TimingModel model, ImportedFrame& imported) {
  RgbPicture picture;
  if (Outcome read = ReadPng(path, picture); !read.ok()) return read;
  const MachineFrame& frame = MachineFor(model).frame;
  ImportedFrame result;
  // Taken before the scaling below replaces `picture`, as the summary tells the original size.
  result.pictureWidth = picture.width;
  result.pictureHeight = picture.height;
  result.scaled = picture.width != frame.FrameWidth() || picture.height != frame.FrameHeight();
  if (result.scaled) picture = ScaledPicture(picture, frame.FrameWidth(), frame.FrameHeight());
  result.fit = FitFrame(picture, model);
  // The caller's `imported` is untouched until here, so a failed read leaves it as it was.
  imported = std::move(result);
  return Outcome::Success();
}

// `model` must be the one imported for: the frame size is looked up from it again.
std::string ImportSummary(const ImportedFrame& imported, TimingModel model) {
  const FrameFit& fit = imported.fit;
  std::string text = std::to_string(fit.differingPixels) + " of " + std::to_string(fit.borderPixels) +
                     " border pixels differ from the picture.";
  if (imported.scaled) {
    const MachineFrame& frame = MachineFor(model).frame;
    text += " The picture, " + SizeText(imported.pictureWidth, imported.pictureHeight) + ", was scaled to the " +
            std::string(MachineFor(model).names.message) + "'s frame of " +
            SizeText(frame.FrameWidth(), frame.FrameHeight()) + " (nearest neighbour).";
  }
  return text;
}

}  // namespace qf::preview
