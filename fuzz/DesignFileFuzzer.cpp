// The design file reader on arbitrary text. A refused text leaves the design
// it was read into as it was; an accepted one holds only what a design may
// hold (whole frames of every line among them), and its written text reads
// back as the same design and is written again unchanged, so a design
// survives any number of saves whichever version it is written as.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "DesignFile.h"
#include "FuzzCheck.h"
#include "Machines.h"

namespace {

using namespace qf;

// A design unlike anything a text makes, so a partial change shows.
Design PreparedDesign() {
  Design design;
  design.org = Org::Parse("prepared");
  design.timing = TimingModel::SamCoupe;
  design.exitOnKeypress = false;
  design.frames.assign(2, DesignFrame{});
  design.frames[1].hold = 7;
  design.frames[1].palette = {7, 6, 5, 4, 3, kNoColour};
  design.frames[1].top.SetCell(5, 5, SpacerCode);
  design.frames[1].beside.SetCell(6, 100, 3);
  return design;
}

bool HoldsOnlyWhatADesignMay(const Design& design) {
  if (design.frames.empty() || design.frames.size() > static_cast<size_t>(kMaxDesignFrames)) return false;
  for (const DesignFrame& frame : design.frames) {
    if (frame.hold < kMinHold || frame.hold > kMaxHold) return false;
    for (const auto& [picture, lines] : {std::pair{&frame.above, kRows}, {&frame.top, kRows}, {&frame.beside, kPaperLines},
                                         {&frame.bottom, kRows}, {&frame.below, kRows}}) {
      if (picture->Rows() != lines) return false;
    }
    for (const int colour : frame.palette) {
      if (colour != kNoColour && (colour < 0 || colour > 7)) return false;
    }
  }
  bool knownMachine = false;
  for (const MachineDescription& machine : Machines()) knownMachine = knownMachine || machine.model == design.timing;
  return knownMachine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Design design = PreparedDesign();
  const Outcome outcome = ParseDesignText(text, design);
  if (!outcome.ok()) {
    FUZZ_CHECK(!outcome.error.empty(), "a refusal says what is wrong");
    FUZZ_CHECK(design == PreparedDesign(), "a refused text leaves the design as it was");
    return 0;
  }
  FUZZ_CHECK(HoldsOnlyWhatADesignMay(design), "an accepted text gives frames, holds, colours and a machine in range");
  const std::string written = DesignText(design);
  Design again = PreparedDesign();
  const Outcome reread = ParseDesignText(written, again);
  FUZZ_CHECK(reread.ok(), "the text written for an accepted design is accepted");
  FUZZ_CHECK(again == design, "the written text reads back as the same design");
  FUZZ_CHECK(DesignText(again) == written, "writing the design again gives the same text");
  return 0;
}
