// The document's export on arbitrary pictures, palette, Org text and timing
// model. Input layout: byte 0 the timing model (ModelFromOptions), the
// keypress option (bit 2) and the snapshot format (bits 3-4); byte 1 the length of the Org text (mod 12), then
// that text; six palette bytes (mod 9, 8 meaning a slot without a colour);
// then the top picture's cells and the bottom picture's cells in storage
// order, Background where the input ends.
//
// The routine is assembled in memory (AssembleDesign) and the image is
// written by the export the front ends call, into a scratch folder, and both
// are held to the checks of ExportChecks.h; a Spectrum model's snapshot is
// written and checked beside its tape.
// A Pentagon's TR-DOS disks (.trd and .scl) are held to TrdosFuzzChecks.h.

#include <cstdint>
#include <string>

#include "BorderDocument.h"
#include "ExportChecks.h"
#include "DesignExports.h"
#include "FuzzScratch.h"
#include "TrdosFuzzChecks.h"

namespace {

using namespace qf;

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
};

// Returns the snapshot format the input asks for.
SnapshotFormat Decode(const uint8_t* data, size_t size, BorderDocument& document) {
  Reader in{data, size};
  const uint8_t options = in.Byte();
  document.SetTiming(fuzz::ModelFromOptions(options));
  document.SetExitOnKeypress((options & 4) == 0);
  const size_t orgLength = in.Byte() % 12;
  std::string org;
  for (size_t i = 0; i < orgLength; ++i) org.push_back(static_cast<char>(in.Byte()));
  document.SetOrgText(org);
  PaletteColours palette{};
  for (int& slot : palette) {
    const int value = in.Byte() % 9;
    slot = value == 8 ? kNoColour : value;
  }
  document.SetPalette(palette);
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    BorderImage picture;
    for (uint8_t& cell : picture.StorageOrder()) cell = in.Byte();
    document.ReplacePicture(strip, picture);
  }
  constexpr SnapshotFormat kFormats[] = {SnapshotFormat::Z80, SnapshotFormat::Sna, SnapshotFormat::Szx,
                                         SnapshotFormat::Z80};
  return kFormats[(options >> 3) & 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BorderDocument document;
  const SnapshotFormat format = Decode(data, size, document);
  // The window's exports run the document's one-frame design.
  const Design design = document.CurrentDesign();
  const AssembledRoutine routine = AssembleDesign(design);
  fuzz::CheckTrdosDisks(design, routine);
  const std::string path = fuzz::ScratchDir() + "/image";
  const ExportResult exported = ExportDesignImage(design, path);
  const bool written = fuzz::CheckImageExport(routine, exported, path, design.org.address, design.timing);
  fuzz::EmptyScratchDir();
  if (written && MachineFor(design.timing).image == ImageKind::Tape) {
    const std::string snapshot = fuzz::ScratchDir() + "/snapshot";
    fuzz::CheckSnapshot(ExportDesignSnapshot(design, snapshot, format), snapshot, design.timing, format, routine);
    fuzz::EmptyScratchDir();
  }
  return 0;
}
