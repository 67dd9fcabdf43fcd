#include "ListingModel.h"

#include "ListingText.h"
#include "Machines.h"
#include "WholeFrameCode.h"

namespace qf::listing {

namespace {

void AppendAll(const ListingRecords& lines, ListingRecords& listing) {
  listing.insert(listing.end(), lines.begin(), lines.end());
}

// An instruction of the set-up or the frame's end, with its T-states.
ListingLine Timed(std::string text, int tStates) {
  ListingLine line(std::move(text));
  line.setupTStates = tStates;
  return line;
}

ListingLine BackgroundDecimalLoadLine(const PaletteColours& palette) {
  return Timed(Code("ld    a," + DecimalText(palette[0])), 7);
}

int SetupTStates(const ListingRecords& lines) {
  int time = 0;
  for (const ListingLine& line : lines) time += line.setupTStates;
  return time;
}

}  // namespace

void AppendHeader(const ListingModel& model, ListingRecords& listing) {
  listing.push_back("; Created by \"The Quillframe 3000\"");
  listing.push_back("; Border routine generator by the Quillframe 3000 developers.");
  listing.push_back("; Please use this code freely.");
  listing.emplace_back();
  if (model.creditsSamTimings) {
    listing.push_back("; SAM Coupe timings contributed to Quillframe 3000.");
    listing.emplace_back();
  }
}

void AppendOrigin(const ListingOptions& options, ListingRecords& listing) {
  listing.push_back(Code("org   " + DecimalText(options.Org.address)));
  listing.push_back(Labelled(kStartLabel, "call  SetupIntHandler"));
  listing.emplace_back();
}

namespace {

void AppendRegisterSetup(const ListingModel& model, const PaletteColours& palette, ListingRecords& listing) {
  listing.push_back(Code("; Setup registers for our chosen border colours"));
  listing.push_back(Code("; C is used by the display loop so is out of bounds"));
  listing.push_back(BackgroundDecimalLoadLine(palette));
  listing.push_back(Timed(Code("ld    hl,$" + TwoHexText(palette[4]) + TwoHexText(palette[5])), 10));
  listing.push_back(Timed(Code("ld    de,$" + TwoHexText(palette[2]) + TwoHexText(palette[3])), 10));
  if (model.setsPortBeforeFirstOut) listing.push_back(Timed(Code("ld    c,$FE"), 7));
  listing.emplace_back();
}

void AppendFrameStart(const ListingModel& model, const PictureLabels& labels, ListingRecords& listing) {
  listing.push_back(labels.frameStart + ":");
  listing.push_back(Code("halt           ; wait for start of frame"));
  listing.push_back(BorderOutLine(Code("out   (c),a    ; background colour")));
  AppendAll(model.firstWait, listing);
}

void AppendFrameEnd(const ListingModel& model, const ListingOptions& options, ListingRecords& listing) {
  if (!options.ExitOnKeypress) {
    if (model.reloadsBackgroundBeforeLoop) listing.push_back(BackgroundDecimalLoadLine(options.Palette));
    listing.push_back(Timed(Code("jp    BorderLoop"), 10));
    return;
  }
  // With no key down the half-rows read back as $1F and the loop goes on.
  listing.push_back(Timed(Code("xor   a"), 4));
  listing.push_back(Timed(Code("in    a,($FE)"), 11));
  listing.push_back(Timed(Code("and   $1F"), 7));
  listing.push_back(Timed(Code("cp    $1F"), 7));
  listing.push_back(BackgroundDecimalLoadLine(options.Palette));
  listing.push_back(Timed(Code("jp    z,BorderLoop"), 10));
  listing.emplace_back();
  AppendReturnToBasic(model, listing);
}

}  // namespace

void AppendReturnToBasic(const ListingModel& model, ListingRecords& listing) {
  listing.push_back(Labelled("ReturnToBASIC", "di"));
  listing.push_back(Code(model.restoreInterruptRegister));
  listing.push_back(Code("ld    i,a"));
  listing.push_back(Code("im    1"));
  listing.push_back(Code("ei"));
  listing.push_back(Code("ret"));
}

// Interrupt mode 2 through a table of $FF bytes at $FE00: the vector $FFFF
// holds a JR that lands on a three-byte handler at $FFF4.
void AppendInterruptSetup(const ListingModel& model, ListingRecords& listing) {
  listing.emplace_back();
  listing.push_back(Labelled("SetupIntHandler", "di"));
  listing.push_back(Code("; Put JR at $FFFF = JR to $FFF4"));
  listing.push_back(Code("ld    a,$18"));
  listing.push_back(Code("ld    ($FFFF),a"));
  listing.emplace_back();
  listing.push_back(Code(model.handlerComment));
  listing.push_back(Code("ld    hl,$FFF4"));
  listing.push_back(Code(model.handlerFirstByte));
  listing.push_back(Code("inc   hl"));
  listing.push_back(Code("ld    (hl),$FB"));
  listing.push_back(Code("inc   hl"));
  listing.push_back(Code("ld    (hl),$C9"));
  listing.emplace_back();
  listing.push_back(Code("; Put interrupt vector table at $FE00"));
  listing.push_back(Code("ld    hl,$FE00"));
  listing.push_back(Code("ld    (hl),$FF"));
  listing.push_back(Code("ld    de,$FE01"));
  listing.push_back(Code("ld    bc,$0100"));
  listing.push_back(Code("ldir"));
  listing.push_back(Code("ld    a,$FE"));
  listing.push_back(Code("ld    i,a"));
  listing.push_back(Code("im    2"));
  listing.push_back(Code("ei"));
  listing.push_back(Code("ret"));
  listing.emplace_back();
}

void AppendCountdownLoop(const std::string& label, ListingRecords& listing) {
  listing.push_back(Labelled(label, "djnz  " + label));
  listing.push_back(Code("dec   c"));
  listing.push_back(Code("jr    nz," + label));
}

// Colour 1 is the high byte of the word, the instruction's third byte.
ListingLine PortAndColour1Line(const PaletteColours& palette) {
  ListingLine line(Code("ld    bc,$" + TwoHexText(palette[1]) + "FE"));
  line.operand = PaletteOperand{1, 2};
  return line;
}

ListingLine BackgroundHexLoadLine(const PaletteColours& palette) {
  ListingLine line(Code("ld    a," + TwoHexText(palette[0])));
  line.operand = PaletteOperand{0, 1};
  return line;
}

void AppendPictureCode(const BorderImage& TopBorder, const BorderImage& BottomBorder, const ListingModel& model,
                       const RowTiming& rows, const PictureLabels& labels, ListingRecords& listing) {
  AppendFrameStart(model, labels, listing);
  AppendRowBlocks(TopBorder, Strip::Top, rows, listing);
  if (!BottomBorder.IsImageEmpty()) {
    AppendAll(model.bottomWait, listing);
    AppendRowBlocks(BottomBorder, Strip::Bottom, rows, listing);
  }
}

ListingLine BorderOutLine(std::string text) {
  ListingLine line(std::move(text));
  line.writesBorder = true;
  return line;
}

int StartTime(const ListingModel& model, const PaletteColours& palette) {
  ListingRecords lines;
  AppendRegisterSetup(model, palette, lines);
  return SetupTStates(lines);
}

int FrameEndTime(const ListingModel& model, const ListingOptions& options) {
  ListingRecords lines;
  AppendFrameEnd(model, options, lines);
  return SetupTStates(lines);
}

void AppendModelListing(const BorderImage& TopBorder, const BorderImage& BottomBorder,
                        const ListingOptions& options, const ListingModel& model, const RowTiming& rows,
                        ListingRecords& listing) {
  AppendHeader(model, listing);
  AppendOrigin(options, listing);
  AppendRegisterSetup(model, options.Palette, listing);
  AppendPictureCode(TopBorder, BottomBorder, model, rows, PictureLabels{}, listing);
  AppendFrameEnd(model, options, listing);
  AppendInterruptSetup(model, listing);
}

}  // namespace qf::listing

namespace qf::listing {

int64_t PadToHaltPhase(int64_t end, int frameEndTime, ListingRecords& listing) {
  // "cp 0" takes 7 T and changes only the flags, which the frame's end sets anew.
  while ((end + frameEndTime) % kNopTime != 0) {
    listing.push_back(Code("cp    0        ; for timing"));
    end += 7;
  }
  return end;
}

void AppendWholeFrameListing(const BorderImage& whole, const ListingOptions& options, const ListingModel& model,
                             const MachineDescription& machine, ListingRecords& listing) {
  AppendHeader(model, listing);
  AppendOrigin(options, listing);
  AppendRegisterSetup(model, options.Palette, listing);
  const int64_t end =
      AppendWholeFrameCode(whole, options.Palette, model, machine, options.Org.address, PictureLabels{}, listing);
  const int frameEndTime = FrameEndTime(model, options);
  if (PadToHaltPhase(end, frameEndTime, listing) > LatestPictureEnd(machine, frameEndTime)) {
    throw WholeFrameError(TooLateText(machine));
  }
  AppendFrameEnd(model, options, listing);
  AppendInterruptSetup(model, listing);
}

std::string TooLateText(const MachineDescription& machine) {
  return "The " + std::string(machine.names.shortName) +
         " draws the last lines of its TV frame right before its frame interrupt, which leaves the routine no time "
         "to end its frame after them: leave the last lines of the frame unpainted.";
}

}  // namespace qf::listing
