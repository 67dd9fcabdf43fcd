// Writes the disk of a SAM design whose code fills the memory from the
// lowest Org to near the interrupt table, so its file runs over eight tracks,
// and our preview of each of its frames, for the check in SimCoupe: thirteen
// frames of distinct pictures, each held for 50 TV frames.
//
//   qf_design_disk_fixture OUT.dsk PREVIEW_PREFIX
//
// The preview of design frame K goes to PREVIEW_PREFIXK.png; the number of
// frames and the code's length are printed.

#include <cstdio>
#include <string>

#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "DocumentPreview.h"
#include "OrgRules.h"
#include "PngWriter.h"

namespace {

constexpr int kFrames = 13;
constexpr int kHold = 50;

// Busy pictures, a different one for every seed, so each frame has code of its own.
qf::BorderImage Busy(int seed) {
  qf::BorderImage image;
  for (int column = 0; column < qf::kColumns; ++column) {
    for (int row = 0; row < qf::kRows; ++row) {
      image.SetCell(column, row, static_cast<uint8_t>((column * 7 + row * 3 + seed * 5 + column / (seed + 1)) % 6));
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUT.dsk PREVIEW_PREFIX\n", argv[0]);
    return 2;
  }
  using namespace qf;
  Design design;
  design.timing = TimingModel::SamCoupe;
  design.org = Org::Parse(std::to_string(kLowestSamOrg));
  design.frames.clear();
  for (int frame = 0; frame < kFrames; ++frame) {
    PaletteColours palette = kDefaultPalette;
    for (int slot = 0; slot < kSlotCount; ++slot) palette[static_cast<size_t>(slot)] = (slot + frame) % 8;
    design.frames.push_back(DesignFrame{Busy(frame), Busy(frame + 11), palette, kHold});
  }
  const AssembledRoutine routine = AssembleDesign(design);
  const ExportResult written = ExportDesignImage(design, argv[1]);
  if (!written.outcome.ok()) {
    std::fprintf(stderr, "%s\n", written.outcome.error.c_str());
    return 1;
  }
  for (int frame = 0; frame < kFrames; ++frame) {
    int tvFrame = preview::kDefaultPreviewFrame;
    while (design.FrameShownIn(tvFrame) != frame) ++tvFrame;
    const preview::DocumentFrame shown = preview::PreviewDesign(design, routine, tvFrame + kHold / 2);
    const std::string png = std::string(argv[2]) + std::to_string(frame) + ".png";
    if (!shown.outcome.ok() || !WritePng(png, shown.run.frame, 1).ok()) {
      std::fprintf(stderr, "no preview of frame %d: %s\n", frame, shown.outcome.error.c_str());
      return 1;
    }
  }
  std::printf("%d %zu\n", kFrames, routine.code.size());
  return 0;
}
