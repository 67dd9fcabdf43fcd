#include "Listing.h"
#include "ListingModel.h"
#include "ListingText.h"
#include "Machines.h"

namespace qf {

namespace {

using listing::Code;

// The Spectrums whose listings this generator lays out. The +2A/+3 runs
// the 128K's rows; its gate array draws the border 3 T later than the
// 128K's ULA and holds the CPU by another pattern, so its waits are its own.
enum class Spectrum { Model48K, Model128K, Model2A };

// The +2A/+3's first wait is one nop longer than the 128K's, so the top
// strip's first colour lands 28 T before its line's paper, where the 128K
// puts it. The bottom wait is the 128K's: the 4 T carry its contended
// reads into the gate array's next 8 T group, which lands the bottom strip
// there too.
constexpr int kTopNops2A = 1;

// 19 T of acknowledge, the 30 T handler and the 12 T out of Background.
constexpr int kHandlerAndOutT = 61;

ListingRecords FirstWait(Spectrum model, const PaletteColours& palette, const std::string& label) {
  ListingRecords lines;
  if (model != Spectrum::Model48K) {
    lines.push_back(Code("ld    bc,$9f03"));
    lines.push_back(Code("nop"));
    if (model == Spectrum::Model2A) {
      for (int i = 0; i < kTopNops2A; ++i) lines.push_back(Code("nop"));
    }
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

listing::ListingModel SpectrumModel(Spectrum kind, const PaletteColours& palette,
                                   const listing::PictureLabels& labels) {
  const bool is128K = kind != Spectrum::Model48K;
  listing::ListingModel model;
  model.setsPortBeforeFirstOut = is128K;
  // 49 T of acknowledge and handler, the out, then the first wait: 8928 T on
  // the 48K, 8854 T on the 128K, 8858 T on the +2A/+3 (the emulated frames
  // put row 0 there).
  model.frameStartTime = is128K ? 8854 + (kind == Spectrum::Model2A ? kTopNops2A * listing::kNopTime : 0) : 8928;
  // The same on the video chip's clock: the acknowledge, the handler and the out take 61 T.
  model.waitStartT = kHandlerAndOutT;
  // Where the strips really are: the bottom strip's place, which its
  // contended reads fix whatever the HALT's phase, carried up to the top
  // row. On the 128K the top strip, counted from a HALT taken on T-state 0,
  // would sit 1 T earlier; the bottom strip's place puts each write in the
  // middle of its 4 T border cell.
  model.rowsStartT = model.frameStartTime + (kind == Spectrum::Model128K ? 1 : 0);
  model.firstWait = FirstWait(kind, palette, labels.firstWait);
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
  return SpectrumModel(Spectrum::Model48K, palette, labels);
}
ListingModel Spectrum128KListingModel(const PaletteColours& palette, const PictureLabels& labels) {
  return SpectrumModel(Spectrum::Model128K, palette, labels);
}
ListingModel Spectrum2AListingModel(const PaletteColours& palette, const PictureLabels& labels) {
  return SpectrumModel(Spectrum::Model2A, palette, labels);
}

}  // namespace listing

}  // namespace qf
