#include "Listing.h"
#include "ListingModel.h"
#include "ListingText.h"

namespace qf {

namespace {

using listing::Code;

ListingRecords FirstWait(const PaletteColours& palette, const std::string& label) {
  // The loop label stands on a nop, so every count of the djnz runs it too.
  ListingRecords lines{Code("ld    bc,$DD03"), listing::Labelled(label, "nop"), Code("djnz  " + label),
                       Code("dec   c"), Code("jr    nz," + label)};
  lines.emplace_back();
  lines.push_back(listing::PortAndColour1Line(palette));
  lines.push_back(Code("nop"));
  lines.push_back(Code("nop"));
  lines.emplace_back();
  return lines;
}

ListingRecords BottomWait(const PaletteColours& palette, const std::string& label) {
  ListingRecords lines{Code("ld    bc,$df0d")};
  listing::AppendCountdownLoop(label, lines);
  lines.push_back(listing::PortAndColour1Line(palette));
  lines.push_back(Code("nop"));
  // The carry is set, so the jump never jumps and only takes time.
  lines.push_back(Code("scf"));
  lines.push_back(Code("jr    nc," + label));
  return lines;
}

listing::ListingModel PentagonModel(const PaletteColours& palette, const listing::PictureLabels& labels) {
  listing::ListingModel model;
  model.setsPortBeforeFirstOut = true;
  model.frameStartTime = 12578;  // 49 T of acknowledge and handler, the out, the first wait
  model.waitStartT = 61;  // 19 T of acknowledge, the 30 T handler and the 12 T out
  model.rowsStartT = model.frameStartTime;
  model.firstWait = FirstWait(palette, labels.firstWait);
  model.bottomWait = BottomWait(palette, labels.bottomWait);
  model.restoreInterruptRegister = "ld    a,$3F";
  model.reloadsBackgroundBeforeLoop = false;
  model.handlerComment = listing::kPlainHandlerComment;
  model.handlerFirstByte = listing::kPlainHandlerFirstByte;
  return model;
}

}  // namespace

namespace listing {

ListingModel PentagonListingModel(const PaletteColours& palette, const PictureLabels& labels) {
  return PentagonModel(palette, labels);
}

}  // namespace listing

}  // namespace qf
