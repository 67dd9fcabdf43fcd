// Writes a design that paints the whole frame, the sides beside the paper
// included, as the machine runs it (a .z80 snapshot for a Spectrum, a disk
// for the SAM Coupé), and our preview of it, for the checks in Fuse and
// SimCoupé.
//
//   qf_whole_frame_fixture MODEL IMAGE PREVIEW.png

#include <cstdio>
#include <string>

#include "DesignExports.h"
#include "DocumentPreview.h"
#include "Machines.h"
#include "PngWriter.h"
#include "WholeFrame.h"

namespace {

using namespace qf;

// Diagonal bands of all six slots over every line, each run of four lines
// equal (so the routine loops them), with spacers that move the edges.
Design WholeFrameDesign(TimingModel model) {
  BorderImage whole(kFrameLines);
  for (int line = 0; line < kFrameLines; ++line) {
    for (int column = 0; column < kColumns; ++column) {
      const int band = column / 3 + line / 4;
      whole.SetCell(column, line, column % 7 == 6 ? SpacerCode : static_cast<uint8_t>(band % kSlotCount));
    }
  }
  DesignFrame frame;
  frame.SetWhole(whole);
  frame.palette = {0, 1, 2, 4, 6, 5};
  Design design;
  design.frames = {frame};
  design.timing = model;
  design.org = Org::Parse(model == TimingModel::SamCoupe ? "32768" : "40000");
  return design;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s MODEL IMAGE PREVIEW.png\n", argv[0]);
    return 2;
  }
  const MachineDescription* machine = MachineNamed(argv[1]);
  if (!machine) {
    std::fprintf(stderr, "no machine %s\n", argv[1]);
    return 2;
  }
  const Design design = WholeFrameDesign(machine->model);
  const ExportResult written = machine->image == ImageKind::Disk
                                   ? ExportDesignImage(design, argv[2])
                                   : ExportDesignSnapshot(design, argv[2], SnapshotFormat::Z80);
  if (!written.outcome.ok()) {
    std::fprintf(stderr, "%s\n", written.outcome.error.c_str());
    return 1;
  }
  const preview::DocumentFrame shown = preview::PreviewDesign(design, AssembleDesign(design));
  if (!shown.outcome.ok()) {
    std::fprintf(stderr, "%s\n", shown.outcome.error.c_str());
    return 1;
  }
  const Outcome png = preview::WritePng(argv[3], shown.run.frame, 1);
  if (!png.ok()) {
    std::fprintf(stderr, "%s\n", png.error.c_str());
    return 1;
  }
  return 0;
}
