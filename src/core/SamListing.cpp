#include "Listing.h"
#include "ListingModel.h"
#include "ListingText.h"

namespace qf {

namespace {

using listing::Code;

// The first wait's time on the ASIC's slots, from its first fetch to the
// first top row block.
constexpr int kFirstWaitT = 16768;

ListingRecords FirstWait(const PaletteColours& palette, const std::string& label) {
  ListingRecords lines{Code("ld    bc,$1305")};
  listing::AppendCountdownLoop(label, lines);
  lines.emplace_back();
  lines.push_back(listing::PortAndColour1Line(palette));
  return lines;
}

ListingRecords BottomWait(const PaletteColours& palette, const std::string& label) {
  ListingRecords lines{Code("ld    bc,$e712")};
  listing::AppendCountdownLoop(label, lines);
  lines.push_back(listing::PortAndColour1Line(palette));
  lines.push_back(Code("nop"));
  return lines;
}

listing::ListingModel SamModel(const PaletteColours& palette, const listing::PictureLabels& labels) {
  listing::ListingModel model;
  model.creditsSamTimings = true;
  model.frameStartTime = 13690;  // by the instruction times; its first out realigns it to the ASIC
  // The first top row's out starts 63 T into line 44, so that its colour is
  // taken 78 T in; the first wait starts where the ASIC's slots have let
  // the handler (run three times while the interrupt is held) and the out
  // of Background through.
  model.rowsStartT = 44 * 384 + 63;
  model.waitStartT = model.rowsStartT - kFirstWaitT;
  model.firstWait = FirstWait(palette, labels.firstWait);
  model.bottomWait = BottomWait(palette, labels.bottomWait);
  model.restoreInterruptRegister = "xor   a";
  model.reloadsBackgroundBeforeLoop = false;
  model.handlerComment = listing::kPlainHandlerComment;
  model.handlerFirstByte = listing::kPlainHandlerFirstByte;
  return model;
}

}  // namespace

namespace listing {

ListingModel SamListingModel(const PaletteColours& palette, const PictureLabels& labels) {
  return SamModel(palette, labels);
}

}  // namespace listing

}  // namespace qf
