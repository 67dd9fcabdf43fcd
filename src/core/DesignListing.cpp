#include "DesignListing.h"

#include <map>
#include <tuple>
#include <string_view>
#include <utility>

#include "ListingModel.h"
#include "ListingText.h"
#include "Machines.h"
#include "OrgRules.h"
#include "WholeFrameCode.h"

namespace qf {
namespace {

using listing::Code;
using listing::Labelled;
using listing::TwoHexText;

// The untimed code between a picture's last row and the next HALT, with the
// T-states of each instruction (uncontended, as the routine runs above the
// contended memory), so that the paths can be padded to the still routine's.
class TimedCode {
 public:
  explicit TimedCode(ListingRecords& listing) : listing_(listing) {}

  void Add(std::string_view instruction, int tStates) { AddLine(Code(instruction), tStates); }
  void AddLabelled(std::string_view label, std::string_view instruction, int tStates) {
    AddLine(Labelled(label, instruction), tStates);
  }
  void Comment(std::string_view text) { listing_.push_back(Code(std::string("; ") + std::string(text))); }
  int Time() const { return time_; }

  // Pads the time so far to `target` modulo 4, the HALT's step, with an
  // instruction that only takes time (and changes A): "ld a,0", 7 T.
  void PadTo(int target) {
    while (((target - time_) % 4 + 4) % 4 != 0) Add("ld    a,0      ; for timing", 7);
  }

 private:
  void AddLine(std::string text, int tStates) {
    listing_.push_back(std::move(text));
    time_ += tStates;
  }

  ListingRecords& listing_;
  int time_ = 0;
};

std::string Numbered(std::string_view name, int n, std::string_view suffix = "") {
  return std::string(name) + std::to_string(n) + std::string(suffix);
}

// The palette operands of one picture code, in the order of the model's waits.
struct OperandPlace {
  PaletteOperand operand;
  bool inBottomWait = false;
};

std::vector<OperandPlace> ModelOperands(const listing::ListingModel& model) {
  std::vector<OperandPlace> places;
  for (const ListingLine& line : model.firstWait) {
    if (line.operand) places.push_back({*line.operand, false});
  }
  for (const ListingLine& line : model.bottomWait) {
    if (line.operand) places.push_back({*line.operand, true});
  }
  return places;
}

std::string OperandLabel(int picture, size_t index) {
  return Numbered("Picture", picture, "Colour" + std::to_string(index + 1));
}

// One picture code: the still routine's timed part with labels of its own,
// a label on each palette operand, and the jump to the step.
// `frameEndTime` is the time from the end of the last row to the HALT. A
// picture with a bottom part is realigned to the video chip by its bottom
// wait on the machines that contend it, and needs only the still
// routine's end of frame (the step's padding sees to it); one without is
// padded to a whole number of 4 T a frame.
void AppendPicture(const DesignFrame& frame, int picture, const ListingOptions& options,
                   const MachineDescription& machine, int frameEndTime, ListingRecords& listing) {
  const listing::PictureLabels labels{PictureCodeLabel(picture), Numbered("Picture", picture, "Wait1"),
                                      Numbered("Picture", picture, "Wait2")};
  const listing::ListingModel model = machine.listingModel(options.Palette, labels);
  ListingRecords code;
  if (!frame.PaintsOnlyStrips()) {
    const int64_t end = listing::AppendWholeFrameCode(frame.Whole(), options.Palette, model, machine,
                                                      options.Org.address, labels, code);
    if (listing::PadToHaltPhase(end, frameEndTime, machine, code) > listing::LatestPictureEnd(machine, frameEndTime)) {
      throw listing::WholeFrameError(listing::TooLateText(machine, frame.Whole()));
    }
  } else {
    listing::AppendPictureCode(frame.top, frame.bottom, model, machine.rows, labels, code);
    if (frame.bottom.IsImageEmpty()) {
      TimedCode pad(code);
      pad.PadTo(-(model.frameStartTime + kRows * machine.rows.lineLength + frameEndTime));
    }
  }
  code.push_back(Code("jp    Step"));
  code.emplace_back();
  size_t operandIndex = 0;
  for (ListingLine& line : code) {
    line.picture = picture;
    if (line.operand) {
      ListingLine label(OperandLabel(picture, operandIndex++) + ":");
      label.picture = picture;
      listing.push_back(std::move(label));
    }
    listing.push_back(std::move(line));
  }
}

// Design frame f's record: the link to the next frame (its record and its
// hold), the picture's patch table, Colour 1, Background, then the words
// that DE and HL hold.
void AppendFrameRecord(const Design& design, size_t frame, const std::vector<int>& pictures,
                       ListingRecords& listing) {
  const size_t next = (frame + 1) % design.frames.size();
  const PaletteColours& palette = design.frames[frame].palette;
  listing.push_back(Labelled(FrameRecordLabel(static_cast<int>(frame)),
                             "defw  " + FrameRecordLabel(static_cast<int>(next))));
  listing.push_back(Code("defb  " + std::to_string(design.frames[next].hold)));
  listing.push_back(Code("defw  " + PictureTableLabel(pictures[frame])));
  listing.push_back(Code("defb  $" + TwoHexText(palette[1]) + ",$" + TwoHexText(palette[0])));
  listing.push_back(Code("defw  $" + TwoHexText(palette[2]) + TwoHexText(palette[3]) + ",$" +
                         TwoHexText(palette[4]) + TwoHexText(palette[5])));
}

// Picture n's patch table: where its code starts, then the address of each
// palette operand (the spare byte for a bottom wait the picture does not have).
void AppendPictureTable(int picture, bool hasBottom, const std::vector<OperandPlace>& operands,
                        ListingRecords& listing) {
  std::string words = PictureCodeLabel(picture);
  for (size_t i = 0; i < operands.size(); ++i) {
    words += ", ";
    if (operands[i].inBottomWait && !hasBottom) {
      words += "Spare";
    } else {
      words += OperandLabel(picture, i) + "+" + std::to_string(operands[i].operand.byteOffset);
    }
  }
  listing.push_back(Labelled(PictureTableLabel(picture), "defw  " + words));
}

// The way from a link (HL: a frame's record, then the TV frames it is held)
// to the HALT of that frame's picture code, the same for every frame.
void AppendShowFrame(const std::vector<OperandPlace>& operands, const std::string& firstPicture, TimedCode& code) {
  code.AddLabelled("ShowFrame", "ld    e,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    d,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    a,(hl)", 7);
  code.Add("ld    (Count),a", 13);
  code.Add("ex    de,hl", 4);
  code.Add("ld    (Current),hl", 16);
  code.Comment("Past the record's link: its picture's table, Colour 1, Background");
  for (int i = 0; i < 3; ++i) code.Add("inc   hl", 6);
  code.Add("ld    e,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    d,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    b,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    c,(hl)", 7);
  code.Add("inc   hl", 6);
  // Kept in the code, not on the stack: the stack may lie in contended
  // memory just below Org, and the step may run while the ULA draws the paper.
  code.Add("ld    (ColourWords),hl", 16);
  code.Add("ex    de,hl", 4);
  code.Add("ld    e,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    d,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    (Enter+1),de", 20);
  code.Comment("Colour 1 and Background into the picture's waits");
  for (const OperandPlace& place : operands) {
    code.Add("ld    e,(hl)", 7);
    code.Add("inc   hl", 6);
    code.Add("ld    d,(hl)", 7);
    code.Add("inc   hl", 6);
    code.Add(place.operand.slot == 0 ? "ld    a,c" : "ld    a,b", 4);
    code.Add("ld    (de),a", 7);
  }
  code.Comment("Colours 2 to 5 into DE and HL, Background into A, the port into C");
  code.Add("ld    hl,(ColourWords)", 16);
  code.Add("ld    e,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    d,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    a,(hl)", 7);
  code.Add("inc   hl", 6);
  code.Add("ld    h,(hl)", 7);
  code.Add("ld    l,a", 4);
  code.Add("ld    a,c", 4);
  code.Add("ld    c,$FE", 7);
  code.AddLabelled("Enter", "jp    " + firstPicture, 10);
}

// The way in at Start and the step after every frame's last row, with
// ShowFrame and the return to BASIC. Gives the time from the end of a
// picture's last row to its next HALT.
int AppendPlayer(const Design& design, const listing::ListingModel& model, const std::vector<OperandPlace>& operands,
                 ListingRecords& listing) {
  // ShowFrame's own time, measured once, sets the padding of both ways in.
  ListingRecords showFrame;
  TimedCode show(showFrame);
  AppendShowFrame(operands, PictureCodeLabel(1), show);

  TimedCode start(listing);
  start.Comment("Start the loop at its first frame, for its whole hold");
  start.Add("ld    hl,FirstLink", 10);
  start.PadTo(listing::StartTime(model, design.frames.front().palette) - 10 - show.Time());
  start.Add("jp    ShowFrame", 10);
  listing.emplace_back();

  TimedCode step(listing);
  step.Comment("After the last row of every frame (each picture code jumps here, 10 T)");
  listing.push_back("Step:");
  if (design.exitOnKeypress) {
    // With no key down the half-rows read back as $1F and the loop goes on.
    step.Add("xor   a", 4);
    step.Add("in    a,($FE)", 11);
    step.Add("and   $1F", 7);
    step.Add("cp    $1F", 7);
    step.Add("jp    nz,ReturnToBASIC", 10);
  }
  // The hold: both ways take the same time and the same kinds of
  // instruction, the same frame's link again or the next frame's.
  ListingRecords holdLines;
  TimedCode hold(holdLines);
  hold.Add("ld    hl,Count", 10);
  hold.Add("dec   (hl)", 11);
  hold.Add("jp    z,NextFrame", 10);
  hold.Add("ld    hl,(CurrentAt)", 16);
  hold.Add("jp    ShowFrame", 10);
  const int jumpToStep = 10;
  step.PadTo(listing::FrameEndTime(model, design.OptionsFor(0)) - jumpToStep - hold.Time() - show.Time());
  listing.insert(listing.end(), holdLines.begin(), holdLines.end());
  listing.push_back(Labelled("NextFrame", "ld    hl,(Current)"));
  listing.push_back(Code("jp    ShowFrame"));
  listing.emplace_back();
  listing.insert(listing.end(), showFrame.begin(), showFrame.end());
  listing.emplace_back();
  if (design.exitOnKeypress) {
    listing::AppendReturnToBasic(model, listing);
    listing.emplace_back();
  }
  return jumpToStep + step.Time() + hold.Time() + show.Time();
}

// Every frame's record, then every picture's table, in the order the
// frames first show them.
void AppendRecordsAndTables(const Design& design, const std::vector<int>& pictures,
                            const std::vector<OperandPlace>& operands, ListingRecords& listing) {
  listing.push_back(Code("; Each frame: the next frame and its hold, the picture's table,"));
  listing.push_back(Code("; Colour 1, Background, then the words DE and HL hold"));
  for (size_t frame = 0; frame < design.frames.size(); ++frame) AppendFrameRecord(design, frame, pictures, listing);
  listing.emplace_back();
  listing.push_back(Code("; Each picture: its code, then where its waits hold Colour 1 and Background"));
  int tabled = 0;
  for (size_t frame = 0; frame < design.frames.size(); ++frame) {
    if (pictures[frame] <= tabled) continue;
    const DesignFrame& shown = design.frames[frame];
    AppendPictureTable(++tabled, shown.PaintsOnlyStrips() && !shown.bottom.IsImageEmpty(), operands, listing);
  }
  listing.emplace_back();
}

void AppendVariables(const Design& design, ListingRecords& listing) {
  listing.push_back(Code("; The frame on screen: its record, then the TV frames it has left"));
  listing.push_back(Labelled("Current", "defw  " + FrameRecordLabel(0)));
  listing.push_back(Labelled("Count", "defb  " + std::to_string(design.frames[0].hold)));
  listing.push_back(Labelled("CurrentAt", "defw  Current"));
  listing.push_back(Labelled("FirstLink", "defw  " + FrameRecordLabel(0)));
  listing.push_back(Code("defb  " + std::to_string(design.frames[0].hold)));
  listing.push_back(Code("; Where the frame's DE and HL words are while the waits are patched"));
  listing.push_back(Labelled("ColourWords", "defw  0"));
  listing.push_back(Code("; Takes the colours a picture without a bottom part has no wait for"));
  listing.push_back(Labelled("Spare", "defb  0"));
}

void AppendMovingListing(const Design& design, ListingRecords& listing) {
  const MachineDescription& machine = MachineFor(design.timing);
  const ListingOptions options = design.OptionsFor(0);
  const listing::ListingModel model = machine.listingModel(options.Palette, {});
  const std::vector<OperandPlace> operands = ModelOperands(model);
  const std::vector<int> pictures = DesignPictureCodes(design);

  listing::AppendHeader(model, listing);
  listing.push_back("; " + std::to_string(design.frames.size()) + " frames played in a loop.");
  listing.emplace_back();
  listing::AppendOrigin(options, listing);
  const int frameEndTime = AppendPlayer(design, model, operands, listing);
  int picturesMade = 0;
  for (size_t frame = 0; frame < design.frames.size(); ++frame) {
    if (pictures[frame] <= picturesMade) continue;
    AppendPicture(design.frames[frame], ++picturesMade, design.OptionsFor(static_cast<int>(frame)), machine,
                  frameEndTime, listing);
  }
  AppendRecordsAndTables(design, pictures, operands, listing);
  AppendVariables(design, listing);
  listing::AppendInterruptSetup(model, listing);
  // Before the last, empty line: where the code ends, however long it is.
  listing.insert(listing.end() - 1, ListingLine(std::string(kRoutineEndLabel) + ":"));
}

}  // namespace

std::string PictureCodeLabel(int picture) { return Numbered("Picture", picture); }
std::string FrameRecordLabel(int frame) { return Numbered("Frame", frame + 1); }
std::string PictureTableLabel(int picture) { return Numbered("Picture", picture, "Table"); }

std::vector<int> DesignPictureCodes(const Design& design) {
  if (design.frames.size() <= 1) return std::vector<int>(design.frames.size(), 0);
  // Ordered by their cells, every line of the frame, so a long design is
  // sorted out in N log N comparisons.
  const auto parts = [](const DesignFrame& frame) {
    return std::tie(frame.top.StorageOrder(), frame.bottom.StorageOrder(), frame.above.StorageOrder(),
                    frame.beside.StorageOrder(), frame.below.StorageOrder());
  };
  const auto before = [&](const DesignFrame* a, const DesignFrame* b) { return parts(*a) < parts(*b); };
  std::map<const DesignFrame*, int, decltype(before)> seen(before);
  std::vector<int> pictures;
  pictures.reserve(design.frames.size());
  for (const DesignFrame& frame : design.frames) {
    const auto [at, added] = seen.try_emplace(&frame, static_cast<int>(seen.size()) + 1);
    pictures.push_back(at->second);
  }
  return pictures;
}

ListingRecords GenerateDesignRecords(const Design& design) {
  if (design.frames.empty()) return {};
  if (design.frames.size() == 1) {
    const DesignFrame& only = design.frames.front();
    if (only.PaintsOnlyStrips()) return GenerateListingRecords(only.top, only.bottom, design.OptionsFor(0));
    const MachineDescription& machine = MachineFor(design.timing);
    const ListingOptions options = design.OptionsFor(0);
    ListingRecords records;
    listing::AppendWholeFrameListing(only.Whole(), options, machine.listingModel(options.Palette, {}), machine,
                                     records);
    return records;
  }
  ListingRecords records;
  AppendMovingListing(design, records);
  return records;
}

Listing GenerateDesignListing(const Design& design) { return ListingText(GenerateDesignRecords(design)); }

std::vector<std::string> ListingWarnings(const Design& design) {
  std::vector<std::string> warnings;
  if (auto placement = ContendedOrgReason(design.timing, design.org.address)) warnings.push_back(*placement);
  return warnings;
}

}  // namespace qf

namespace qf {

std::optional<std::string> WholeFrameRefusal(const Design& design) {
  if (design.PaintsOnlyStrips()) return std::nullopt;
  try {
    GenerateDesignRecords(design);
  } catch (const listing::WholeFrameError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

}  // namespace qf
