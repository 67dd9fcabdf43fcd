// The design exports on arbitrary designs of 1 to 12 frames: varied holds
// (0, which no design file holds, included), palettes (with slots without a
// colour), pictures of their own or shared with an earlier frame, any Org
// text and timing model. Input layout: byte 0 the timing model (bits 0, 1
// and 7: ModelFromOptions), the keypress option (bit 2) and the snapshot
// format (bits 3-4);
// byte 1 the frame count (1 + byte mod 12); byte 2 the length of the Org
// text (mod 12), then that text; then each frame: its hold byte, six palette
// bytes (mod 9, 8 meaning no colour), and its top and bottom pictures, each
// a kind byte and what that kind reads (Picture below), then the lines
// outside the strips (OuterLines below). Zeros where the input ends.
//
// The routine assembled in memory (AssembleDesign) and the image written by
// the export the front ends call are held to the checks of ExportChecks.h,
// and a Spectrum model's snapshot beside its tape. Besides:
// - MeasureDesign agrees with the assembly: a design that is assembled fits
//   with its code's size and all its frames; one that does not fit is
//   refused, and its first framesThatFit frames fit while one more do not;
// - the listing is written exactly when nothing makes its routine unable to
//   run (the image is written at least as often), leaves no file when
//   refused, ends in CR LF CR LF, and assembles to the image's code.

#include <cstdint>
#include <string>
#include <vector>

#include "Assemb.h"
#include "DesignExports.h"
#include "ExportChecks.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "Machines.h"

namespace {

using namespace qf;

constexpr int kMostFrames = 12;

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
};

// Kind byte mod 4: 0 an empty picture; 1 the same strip of an earlier frame
// (the next byte picks which), so frames share code; 2 a pattern of colours
// and spacers from a seed byte and a row count byte; 3 raw cells, row by
// row, for as many rows as the next byte says (mod 25), Background below.
BorderImage Picture(Reader& in, const std::vector<DesignFrame>& earlier, bool top) {
  BorderImage picture;
  const int kind = in.Byte() % 4;
  if (kind == 1) {
    const uint8_t pick = in.Byte();
    if (earlier.empty()) return picture;
    const DesignFrame& frame = earlier[pick % earlier.size()];
    return top ? frame.top : frame.bottom;
  }
  if (kind == 2) {
    const int seed = in.Byte();
    const int rows = in.Byte() % 25;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const int value = (row * (seed % 7 + 1) + column * (seed / 7 % 5) + seed) % 9;
        picture.SetCell(column, row, value >= kSlotCount ? SpacerCode : static_cast<uint8_t>(value));
      }
    }
  } else if (kind == 3) {
    const int rows = in.Byte() % 25;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < kColumns; ++column) picture.SetCell(column, row, in.Byte());
    }
  }
  return picture;
}

// Kind byte mod 3: 0 nothing outside the strips; 1 a pattern (seed byte,
// line count byte) down the lines beside the paper; 2 raw cells of the
// lines above the top strip (line count byte mod 25), and the same lines
// below the bottom strip, so the routine paints the whole frame.
void OuterLines(Reader& in, DesignFrame& frame) {
  const int kind = in.Byte() % 3;
  if (kind == 1) {
    const int seed = in.Byte();
    const int lines = in.Byte() * kPaperLines / 256;
    for (int line = 0; line < lines; ++line) {
      for (int column = 0; column < kColumns; ++column) {
        const int value = (line / (seed % 5 + 1) + column * (seed / 5 % 4) + seed) % 8;
        frame.beside.SetCell(column, line, value >= kSlotCount ? SpacerCode : static_cast<uint8_t>(value));
      }
    }
  } else if (kind == 2) {
    const int lines = in.Byte() % 25;
    for (int line = 0; line < lines; ++line) {
      for (int column = 0; column < kColumns; ++column) {
        const uint8_t value = in.Byte();
        frame.above.SetCell(column, line, value);
        frame.below.SetCell(column, line, value);
      }
    }
  }
}

// Returns the snapshot format the input asks for.
SnapshotFormat Decode(const uint8_t* data, size_t size, Design& design) {
  Reader in{data, size};
  const uint8_t options = in.Byte();
  design.timing = fuzz::ModelFromOptions(options);
  design.exitOnKeypress = (options & 4) == 0;
  const int frames = 1 + in.Byte() % kMostFrames;
  const size_t orgLength = in.Byte() % 12;
  std::string org;
  for (size_t i = 0; i < orgLength; ++i) org.push_back(static_cast<char>(in.Byte()));
  design.org = Org::Parse(org);
  design.frames.clear();
  for (int frame = 0; frame < frames; ++frame) {
    DesignFrame made;
    made.hold = in.Byte();
    for (int& slot : made.palette) {
      const int value = in.Byte() % 9;
      slot = value == 8 ? kNoColour : value;
    }
    made.top = Picture(in, design.frames, true);
    made.bottom = Picture(in, design.frames, false);
    OuterLines(in, made);
    design.frames.push_back(made);
  }
  constexpr SnapshotFormat kFormats[] = {SnapshotFormat::Z80, SnapshotFormat::Sna, SnapshotFormat::Szx,
                                         SnapshotFormat::Z80};
  return kFormats[(options >> 3) & 3];
}

bool FramesAndPaletteAreSound(const Design& design) {
  for (const DesignFrame& frame : design.frames) {
    if (frame.hold < kMinHold || frame.hold > kMaxHold || SlotWithoutColour(frame.palette)) return false;
  }
  return true;
}

Design FirstFrames(const Design& design, int frames) {
  Design part = design;
  part.frames.resize(static_cast<size_t>(frames));
  return part;
}

void CheckMeasure(const Design& design, const AssembledRoutine& routine) {
  const DesignSize size = MeasureDesign(design);
  const int frames = static_cast<int>(design.frames.size());
  if (routine.outcome.ok()) {
    FUZZ_CHECK(size.Fits() && size.codeBytes == static_cast<int32_t>(routine.code.size()) &&
                   size.framesThatFit == frames,
               "an assembled design fits, measured at its code's size with all its frames");
    return;
  }
  if (size.Fits() || frames == 1) return;
  FUZZ_CHECK(size.framesThatFit < frames, "a design that does not fit keeps fewer frames than it has");
  if (size.framesThatFit >= 1) {
    FUZZ_CHECK(MeasureDesign(FirstFrames(design, size.framesThatFit)).Fits(), "the frames said to fit do fit");
  }
  FUZZ_CHECK(!MeasureDesign(FirstFrames(design, size.framesThatFit + 1)).Fits(), "one frame more does not fit");
}

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    FUZZ_CHECK(end != std::string::npos, "every listing line ends in CR LF");
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void CheckListing(const Design& design, const AssembledRoutine& routine, bool imageWritten) {
  const std::string path = fuzz::ScratchDir() + "/listing.asm";
  const ExportResult listing = SaveDesignListing(design, path);
  const Outcome& saved = listing.outcome;
  if (!saved.ok()) {
    FUZZ_CHECK(!imageWritten, "a listing is never refused where the image is written");
    FUZZ_CHECK(fuzz::ScratchEntries().empty(), "a refused listing leaves no file behind");
    const std::string tail = "No file was written.";
    FUZZ_CHECK(saved.error.size() > tail.size() && saved.error.substr(saved.error.size() - tail.size()) == tail,
               "a refused listing tells that no file was written");
    return;
  }
  FUZZ_CHECK(FramesAndPaletteAreSound(design), "a listing is written only with sound holds and a full palette");
  FUZZ_CHECK(listing.org == design.org.address, "the listing says the Org it was made for");
  std::string text;
  FUZZ_CHECK(fuzz::ReadScratchFile(path, text), "the written listing reads back");
  FUZZ_CHECK(text.size() >= 4 && text.substr(text.size() - 4) == "\r\n\r\n", "a listing ends in CR LF CR LF");
  if (!imageWritten) return;
  std::vector<uint8_t> code(assembler::kCodeBufferSize);
  assembler::LabelTable labels;
  const assembler::AssemblyResult assembled =
      assembler::RunAssembly(CrLfLines(text), code, 0, assembler::SharedInstructionTable(), labels, nullptr);
  FUZZ_CHECK(assembled.succeeded(), "the written listing assembles");
  code.resize(static_cast<size_t>(assembled.codeLength));
  FUZZ_CHECK(code == routine.code, "the written listing assembles to the image's code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Design design;
  const SnapshotFormat format = Decode(data, size, design);
  const AssembledRoutine routine = AssembleDesign(design);
  const std::string path = fuzz::ScratchDir() + "/image";
  const bool written =
      fuzz::CheckImageExport(routine, ExportDesignImage(design, path), path, design.org.address, design.timing);
  fuzz::EmptyScratchDir();
  CheckMeasure(design, routine);
  CheckListing(design, routine, written);
  fuzz::EmptyScratchDir();
  if (written && MachineFor(design.timing).image == ImageKind::Tape) {
    const std::string snapshot = fuzz::ScratchDir() + "/snapshot";
    fuzz::CheckSnapshot(ExportDesignSnapshot(design, snapshot, format), snapshot, design.timing, format, routine);
    fuzz::EmptyScratchDir();
  }
  return 0;
}
