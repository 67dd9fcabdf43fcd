#include "Listing.h"
#include "ListingModel.h"
#include "ListingText.h"
#include "Machines.h"

namespace qf {

namespace {

using listing::Code;

ListingRecords FirstWait(bool is128K, const PaletteColours& palette, const std::string& label) {
  ListingRecords lines;
  if (is128K) {
    lines.push_back(Code("ld    bc,$9f03"));
    lines.push_back(Code("nop"));
  } else {
    lines.push_back(Code("ld    bc,$a503"));
  }
  listing::AppendCountdownLoop(label, lines);
  // The carry is set, so the two jumps never jump and only take time.
  lines.push_back(Code("scf"));
  lines.push_back(Code("jr    nc," + label + "  ; for timing - never jumps"));
  lines.push_back(Code("jr    nc," + label + "  ; for timing - never jumps"));
  lines.emplace_back();
  lines.push_back(listing::PortAndColour1Line(palette));
  lines.emplace_back();
  return lines;
}

ListingRecords BottomWait48K(const PaletteColours& palette, const std::string& label) {
  ListingRecords lines{Code("ld    bc,$d80d")};
  listing::AppendCountdownLoop(label, lines);
  lines.push_back(listing::PortAndColour1Line(palette));
  // These loads only take time; a gets Background back just below.
  for (int i = 0; i < 6; ++i) lines.push_back(Code("ld    a,(22528)"));
  lines.push_back(listing::BackgroundHexLoadLine(palette));
  lines.push_back(listing::BorderOutLine(Code("out   (c),a")));
  return lines;
}

ListingRecords BottomWait128K(const PaletteColours& palette, const std::string& label) {
  ListingRecords lines{Code("ld    bc,$130e")};
  listing::AppendCountdownLoop(label, lines);
  ListingLine colour1(Code("ld    b,$" + listing::TwoHexText(palette[1])));
  colour1.operand = PaletteOperand{1, 1};
  lines.push_back(colour1);
  for (int i = 0; i < 5; ++i) lines.push_back(Code("ld    a,(22528)"));
  lines.push_back(Code("scf"));
  // The loop leaves C at 0, which would page memory on the first out of the
  // bottom rows; setting the port takes the same 7 T-states and 2 bytes as
  // the never-taken jump that used to stand here.
  lines.push_back(Code("ld    c,$FE"));
  lines.push_back(Code("nop"));
  lines.push_back(Code("nop"));
  lines.push_back(listing::BackgroundHexLoadLine(palette));
  return lines;
}

listing::ListingModel SpectrumModel(bool is128K, const PaletteColours& palette, const listing::PictureLabels& labels) {
  listing::ListingModel model;
  model.setsPortBeforeFirstOut = is128K;
  // 49 T of acknowledge and handler, the out, then the first wait: 8928 T on
  // the 48K, 8854 T on the 128K (the emulated frames put row 0 there).
  model.frameStartTime = is128K ? 8854 : 8928;
  model.firstWait = FirstWait(is128K, palette, labels.firstWait);
  model.bottomWait =
      is128K ? BottomWait128K(palette, labels.bottomWait) : BottomWait48K(palette, labels.bottomWait);
  model.restoreInterruptRegister = is128K ? "xor   a" : "ld    a,$3F";
  model.reloadsBackgroundBeforeLoop = true;
  model.handlerComment = listing::kSpectrumHandlerComment;
  model.handlerFirstByte = listing::kSpectrumHandlerFirstByte;
  return model;
}

}  // namespace

namespace listing {

ListingModel Spectrum48KListingModel(const PaletteColours& palette, const PictureLabels& labels) {
  return SpectrumModel(false, palette, labels);
}
ListingModel Spectrum128KListingModel(const PaletteColours& palette, const PictureLabels& labels) {
  return SpectrumModel(true, palette, labels);
}

}  // namespace listing

}  // namespace qf
