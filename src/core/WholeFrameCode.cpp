#include "WholeFrameCode.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "CodeClock.h"
#include "ListingRows.h"
#include "ListingText.h"
#include "WholeFrame.h"

namespace qf::listing {

namespace {

constexpr std::string_view kOutByRegister[kSlotCount] = {
    "out   (c),a", "out   (c),b", "out   (c),d", "out   (c),e", "out   (c),h", "out   (c),l"};
constexpr uint8_t kBackground = 0;
// One loop runs its line at most this often: the count is a byte.
constexpr int kMostRepeats = 256;

// A write of a line: at a fixed T-state of its scan line (a write the TV
// shows), or anywhere in a window the TV does not show.
struct LineWrite {
  uint8_t slot = 0;
  std::optional<int> column;  // the picture's column, none for Background after the cells
  int64_t outStart = 0;       // fixed: the frame T-state at which the out starts
  bool fixed = true;
  int64_t windowFrom = 0;     // not fixed: the write lands in [windowFrom, windowTo)
  int64_t windowTo = 0;
};

// The frame's geometry for line v, from the machine's entry.
struct LineGeometry {
  int64_t blockStart;    // where the strip row's block would start
  int64_t visibleLeft;
  int64_t visibleRight;
  int64_t paperLeft;
  int64_t paperRight;
  bool besidePaper;
};

class Layout {
 public:
  Layout(const ListingModel& model, const MachineDescription& machine)
      : machine_(machine), rowsStart_(model.rowsStartT) {
    // Where an out's colour lands, from its start, away from any hold.
    CodeClock clock(machine, false, model.rowsStartT);
    writeOffset_ = static_cast<int>(*clock.Run(TimedOp::Out) - model.rowsStartT);
  }

  LineGeometry Line(int v) const {
    const MachineFrame& frame = machine_.frame;
    const int64_t lineStart = static_cast<int64_t>(frame.visibleTopLine + v) * frame.tStatesPerLine;
    LineGeometry line;
    line.blockStart = rowsStart_ + static_cast<int64_t>(v - StripFirstLine(Strip::Top)) * frame.tStatesPerLine;
    line.visibleLeft = lineStart + frame.visibleLeftT;
    line.visibleRight = line.visibleLeft + frame.visibleWidthT;
    line.paperLeft = lineStart + frame.paperLeftT;
    line.paperRight = line.paperLeft + frame.paperWidthT;
    line.besidePaper = BesidePaper(v);
    return line;
  }

  int WriteOffset() const { return writeOffset_; }

  // The writes of line v that the TV shows, in order, as a strip row of its
  // cells makes them, then the one write of Background for the next line
  // when the line leaves another colour in force.
  std::vector<LineWrite> Writes(const BorderImage& whole, int v) const {
    const LineGeometry line = Line(v);
    std::vector<LineWrite> writes;
    uint8_t inForce = kBackground;
    std::optional<LineWrite> behindPaper;
    for (const auto& [offset, slot, column] : StripWrites(whole, v)) {
      const int64_t start = line.blockStart + offset;
      const int64_t at = start + writeOffset_;
      if (at >= line.visibleRight) break;
      if (line.besidePaper && at >= line.paperLeft && at < line.paperRight) {
        behindPaper = LineWrite{slot, column, 0, false, line.paperLeft, line.paperRight};
        continue;
      }
      if (behindPaper) {
        if (behindPaper->slot != inForce) writes.push_back(*behindPaper);
        inForce = behindPaper->slot;
        behindPaper.reset();
      }
      if (slot == inForce) continue;
      writes.push_back(LineWrite{slot, column, start});
      inForce = slot;
    }
    if (behindPaper && behindPaper->slot != inForce) {
      writes.push_back(*behindPaper);
      inForce = behindPaper->slot;
    }
    if (inForce != kBackground) {
      // Lands after the last visible T-state of this line, before the next line shows.
      const int64_t nextVisible = Line(v + 1).visibleLeft;
      writes.push_back(LineWrite{kBackground, std::nullopt, 0, false, line.visibleRight, nextVisible});
    }
    return writes;
  }

 private:
  struct StripWrite {
    int offset;
    uint8_t slot;
    std::optional<int> column;
  };

  // The outs of a strip row of these cells: each colour cell, then the
  // fill's Background while a whole out fits into the line.
  std::vector<StripWrite> StripWrites(const BorderImage& whole, int v) const {
    const RowTiming& rows = machine_.rows;
    std::vector<StripWrite> writes;
    const std::vector<int> starts = RowCellStarts(whole, v, rows);
    int end = 0;
    for (size_t column = 0; column < starts.size(); ++column) {
      const uint8_t value = whole.Cell(static_cast<int>(column), v);
      const int width = value < kSlotCount ? rows.outTime + rows.nopsAfterOut * kNopTime
                                           : (value == SpacerCode ? rows.nopsPerUnit * kNopTime : 0);
      if (value < kSlotCount) writes.push_back({starts[column], value, static_cast<int>(column)});
      end = starts[column] + width;
    }
    for (int t = end; t <= rows.lineLength - rows.outTime; t += rows.outTime) {
      writes.push_back({t, kBackground, std::nullopt});
    }
    return writes;
  }

  const MachineDescription& machine_;
  int64_t rowsStart_;
  int writeOffset_ = 0;
};

// Appends timed lines and keeps the clock.
class Emitter {
 public:
  Emitter(const MachineDescription& machine, int32_t org, int64_t start, std::string prefix, ListingRecords& listing)
      : machine_(machine),
        contended_(CodeContended(machine, org)),
        clock_(machine, contended_, start),
        prefix_(std::move(prefix)),
        listing_(listing) {}

  int64_t Now() const { return clock_.Now(); }
  const CodeClock& Clock() const { return clock_; }
  CodeClock ClockAt(int64_t start) const { return CodeClock(machine_, contended_, start); }
  // After lines whose time was counted apart (a countdown, a loop's passes).
  void SetNow(int64_t t) { clock_ = ClockAt(t); }

  void AddLine(ListingLine line, TimedOp op, bool jumps = false) {
    clock_.Run(op, jumps);
    listing_.push_back(std::move(line));
  }
  void Add(std::string_view instruction, TimedOp op, bool jumps = false) {
    AddLine(ListingLine(Code(instruction)), op, jumps);
  }
  // A line whose time the caller counts.
  void Untimed(ListingLine line) { listing_.push_back(std::move(line)); }

  void Out(uint8_t slot, const RowPlace& place) {
    ListingLine line(Code(kOutByRegister[slot]));
    line.writesBorder = true;
    line.place = place;
    AddLine(std::move(line), TimedOp::Out);
  }

  std::string NewLabel(std::string_view what) { return prefix_ + std::string(what) + std::to_string(++labels_); }

  // Whether instructions that only take time can bring the clock to `target` exactly.
  bool CanPad(int64_t target) const { return PadOps(clock_, target).has_value(); }
  void PadTo(int64_t target) {
    const std::optional<std::vector<TimedOp>> ops = PadOps(clock_, target);
    if (!ops) throw WholeFrameError("no instructions take the time to T-state " + std::to_string(target));
    for (TimedOp op : *ops) {
      if (op == TimedOp::LoadN) {
        Add("cp    0        ; for timing", op);
      } else if (op == TimedOp::LongFetch) {
        Add("scf", TimedOp::Nop);
        Add("ret   nc       ; for timing - never returns", op);
      } else {
        Add("nop", op);
      }
    }
  }

  // Where the listing and the clock stand, to go back to when a layout does not fit.
  struct Mark {
    size_t lines;
    int64_t now;
  };
  Mark Here() const { return {listing_.size(), clock_.Now()}; }
  void Back(const Mark& mark) {
    listing_.resize(mark.lines);
    SetNow(mark.now);
  }

 private:
  // Nops while far from `target`, then the shortest run of nops, "cp 0"
  // and "scf; ret nc" that ends on it.
  static std::optional<std::vector<TimedOp>> PadOps(const CodeClock& clock, int64_t target) {
    std::vector<TimedOp> ops;
    CodeClock at = clock;
    while (target - at.Now() > 40) {
      at.Run(TimedOp::Nop);
      ops.push_back(TimedOp::Nop);
    }
    std::vector<TimedOp> tail;
    if (!Search(at, target, 6, tail)) return std::nullopt;
    ops.insert(ops.end(), tail.begin(), tail.end());
    return ops;
  }

  // "scf; ret nc" is one step here, its scf run first.
  static bool Search(const CodeClock& clock, int64_t target, int depth, std::vector<TimedOp>& ops) {
    if (clock.Now() == target) return true;
    if (clock.Now() > target || depth == 0) return false;
    for (TimedOp op : {TimedOp::Nop, TimedOp::LoadN, TimedOp::LongFetch}) {
      CodeClock next = clock;
      if (op == TimedOp::LongFetch) next.Run(TimedOp::Nop);
      next.Run(op);
      ops.push_back(op);
      if (Search(next, target, depth - 1, ops)) return true;
      ops.pop_back();
    }
    return false;
  }

  const MachineDescription& machine_;
  bool contended_;
  CodeClock clock_;
  std::string prefix_;
  ListingRecords& listing_;
  int labels_ = 0;
};

// The countdown of `count` (1 to 65536) passes of djnz in B and C, as
// AppendCountdownLoop lays it out, from its "ld bc": its time on the clock.
void RunCountdown(CodeClock& clock, int count) {
  int b = count % 256 == 0 ? 256 : count % 256;
  int c = (count - 1) / 256 + 1;
  clock.Run(TimedOp::Jump);  // ld bc,nn: three fetches of its own
  while (c > 0) {
    for (; b > 1; --b) clock.Run(TimedOp::Djnz, true);
    clock.Run(TimedOp::Djnz, false);
    b = 256;
    --c;
    clock.Run(TimedOp::Nop);  // dec c
    clock.Run(TimedOp::JumpRelative, c > 0);
  }
}

std::string CountdownWord(int count) {
  const int b = count % 256, c = (count - 1) / 256 + 1;
  const std::string text = TwoHexText(b * 256 + c);
  return "$" + std::string(4 - std::min<size_t>(4, text.size()), '0') + text;
}

class FramePainter {
 public:
  FramePainter(const BorderImage& whole, const MachineDescription& machine, const Layout& layout, Emitter& emit)
      : whole_(whole), machine_(machine), layout_(layout), emit_(emit) {}

  void Paint() {
    int last = kFrameLines - 1;
    while (last >= 0 && whole_.IsRowEmpty(last)) --last;
    for (int v = 0; v <= last;) {
      if (v >= kPaperEndLine && !realigned_) Realign(kPaperEndLine - 1);
      if (whole_.IsRowEmpty(v)) {
        ++v;
        continue;
      }
      int run = 1;
      while (v + run <= last && run < kMostRepeats && whole_.SameRow(v, v + run) &&
             BesidePaper(v) == BesidePaper(v + run)) {
        ++run;
      }
      if (run >= 2 && TryLoop(v, run)) {
        v += run;
      } else {
        PaintWrites(v, 1);
        ++v;
      }
    }
  }

 private:
  RowPlace PlaceOf(int v, const LineWrite& write, int repeats) const {
    RowPlace place;
    if (v >= StripFirstLine(Strip::Top) && v < kPaperFirstLine) {
      place.strip = Strip::Top;
      place.row = v - StripFirstLine(Strip::Top);
    } else if (v >= StripFirstLine(Strip::Bottom) && v < StripFirstLine(Strip::Bottom) + kRows) {
      place.strip = Strip::Bottom;
      place.row = v - StripFirstLine(Strip::Bottom);
    }
    place.column = write.column;
    place.blockOffset = static_cast<int>(emit_.Now() - layout_.Line(v).blockStart);
    place.tStates = machine_.rows.outTime;
    place.frameLine = v;
    place.repeats = repeats;
    return place;
  }

  // Brings the clock to `target`: a countdown in the alternate B and C
  // when far from it, then instructions that only take time.
  void WaitUntil(int64_t target) {
    constexpr int kCountdownFrom = 200;
    constexpr int kRoomToPad = 40;
    if (target - emit_.Now() >= kCountdownFrom) {
      int count = 0;
      for (int step = 32768; step > 0; step /= 2) {
        if (count + step > 65536) continue;
        CodeClock trial = emit_.Clock();
        trial.Run(TimedOp::Nop);
        RunCountdown(trial, count + step);
        trial.Run(TimedOp::Nop);
        if (target - trial.Now() >= kRoomToPad) count += step;
      }
      if (count > 0) AppendWait(count);
    }
    emit_.PadTo(target);
  }

  void AppendWait(int count) {
    const std::string label = emit_.NewLabel("Wait");
    emit_.Add("exx", TimedOp::Nop);
    CodeClock clock = emit_.Clock();
    RunCountdown(clock, count);
    emit_.Untimed(ListingLine(Code("ld    bc," + CountdownWord(count))));
    // The label stands on a line of its own: a picture's labels are long.
    emit_.Untimed(ListingLine(label + ":"));
    emit_.Untimed(ListingLine(Code("djnz  " + label)));
    emit_.Untimed(ListingLine(Code("dec   c")));
    emit_.Untimed(ListingLine(Code("jr    nz," + label)));
    emit_.SetNow(clock.Now());
    emit_.Add("exx", TimedOp::Nop);
  }

  // The writes of line v from where the clock stands: each fixed write at
  // its T-state, each free one as early as its window allows.
  void PaintWrites(int v, int repeats) {
    const LineGeometry line = layout_.Line(v);
    for (const LineWrite& write : layout_.Writes(whole_, v)) {
      if (line.besidePaper && !realigned_ && (!write.fixed || write.outStart >= line.paperLeft)) Realign(v);
      if (write.fixed) {
        WaitUntil(write.outStart);
      } else {
        PlaceFreeWrite(write);
      }
      emit_.Out(write.slot, PlaceOf(v, write, repeats));
    }
  }

  // Until the code first meets the video chip's hold, it keeps the phase at
  // which the HALT took the interrupt, 0 to 3 T later than its clock says.
  // On the machines whose chip holds memory in a fixed pattern, one read of
  // the screen beside the paper of line v, at a place of the pattern that
  // holds every such phase until the same T-state, ends that: from there on
  // the code runs on its clock whatever the phase. The HALT then comes on a
  // multiple of 4 T, so every later frame wakes on T-state 0.
  void Realign(int v) {
    realigned_ = true;
    const MemoryContention& memory = machine_.memory;
    if (memory.kind != MemoryContentionKind::UlaPattern) return;
    const LineGeometry line = layout_.Line(v);
    const int64_t fetchFrom = memory.firstContendedT +
                              static_cast<int64_t>(v - kPaperFirstLine) * machine_.frame.tStatesPerLine;
    constexpr int kReadAt = 16;  // the read's cycle starts 16 T into cp (ix+d)
    for (int64_t start = std::max(emit_.Now(), fetchFrom - kReadAt); start < line.paperRight; ++start) {
      const int64_t into = start + kReadAt - fetchFrom;
      if (into < 0 || into % 8 > 3 || into + 4 > machine_.frame.paperWidthT) continue;
      if (start != emit_.Now() && !emit_.CanPad(start)) continue;
      emit_.PadTo(start);
      emit_.Add("cp    (ix+0)   ; meets the ULA: runs on from here whatever the phase", TimedOp::CompareScreen);
      return;
    }
    throw WholeFrameError("no room to meet the video chip beside the paper");
  }

  // The earliest start from now that instructions reach and whose write lands in the window.
  void PlaceFreeWrite(const LineWrite& write) {
    for (int64_t start = emit_.Now(); start < write.windowTo; ++start) {
      if (start != emit_.Now() && !emit_.CanPad(start)) continue;
      CodeClock at = emit_.ClockAt(start);
      const int64_t lands = *at.Run(TimedOp::Out);
      if (lands >= write.windowFrom && lands < write.windowTo) {
        emit_.PadTo(start);
        return;
      }
    }
    throw WholeFrameError("a write the TV shows finds no room in its line");
  }

  // Line v and the run - 1 equal lines after it as a loop counted in the
  // alternate B; false, with nothing appended, when the loop's count and
  // test do not fit around the line's writes.
  bool TryLoop(int v, int run) {
    const std::vector<LineWrite> writes = layout_.Writes(whole_, v);
    if (writes.empty() || !writes.front().fixed) return false;
    const Emitter::Mark mark = emit_.Here();
    const int line = machine_.frame.tStatesPerLine;
    const int64_t top = writes.front().outStart;
    try {
      // The count goes in after any wait, which counts in the same register.
      constexpr int kRoomForCount = 40;
      if (top - emit_.Now() > kRoomForCount) WaitUntil(top - kRoomForCount);
      emit_.Add("exx", TimedOp::Nop);
      emit_.Add("ld    b," + std::to_string(run % kMostRepeats), TimedOp::LoadN);
      emit_.Add("exx", TimedOp::Nop);
      emit_.PadTo(top);
      const std::string label = emit_.NewLabel("Line");
      emit_.Untimed(ListingLine(label + ":"));
      PaintWrites(v, run);
      PadBeforeLoopTest(top + line);
      emit_.Add("exx", TimedOp::Nop);
      emit_.Add("dec   b", TimedOp::Nop);
      emit_.Add("exx", TimedOp::Nop);
      emit_.Add("jp    nz," + label, TimedOp::Jump);
      if (emit_.Now() != top + line) throw WholeFrameError("the loop's test misses the next line");
      emit_.SetNow(top + static_cast<int64_t>(line) * run);
      return true;
    } catch (const WholeFrameError&) {
      emit_.Back(mark);
      return false;
    }
  }

  // Pads so that the loop's test (exx, dec b, exx, jp nz) ends at `end`.
  void PadBeforeLoopTest(int64_t end) {
    for (int64_t from = end - 22; from >= emit_.Now() && from > end - 60; --from) {
      if (from != emit_.Now() && !emit_.CanPad(from)) continue;
      CodeClock test = emit_.ClockAt(from);
      for (TimedOp op : {TimedOp::Nop, TimedOp::Nop, TimedOp::Nop, TimedOp::Jump}) test.Run(op);
      if (test.Now() == end) {
        emit_.PadTo(from);
        return;
      }
    }
    throw WholeFrameError("no room for the loop's test");
  }

  const BorderImage& whole_;
  const MachineDescription& machine_;
  const Layout& layout_;
  Emitter& emit_;
  bool realigned_ = false;
};

}  // namespace

int64_t AppendWholeFrameCode(const BorderImage& whole, const PaletteColours& palette, const ListingModel& model,
                             const MachineDescription& machine, int32_t org, const PictureLabels& labels,
                             ListingRecords& listing) {
  listing.push_back(labels.frameStart + ":");
  listing.push_back(Code("halt           ; wait for start of frame"));
  listing.push_back(BorderOutLine(Code("out   (c),a    ; background colour")));
  Emitter emit(machine, org, model.waitStartT, labels.frameStart, listing);
  emit.AddLine(PortAndColour1Line(palette), TimedOp::Jump);
  if (machine.memory.kind == MemoryContentionKind::UlaPattern) {
    // IX points at the screen's attributes, for the read that meets the ULA.
    emit.Add("ld    ix,22528", TimedOp::LoadIndex);
  }
  const Layout layout(model, machine);
  FramePainter painter(whole, machine, layout, emit);
  painter.Paint();
  emit.Untimed(ListingLine());
  return emit.Now();
}

int64_t LatestPictureEnd(const MachineDescription& machine, int endTime) {
  return machine.frame.FrameLength() - endTime - kNopTime;
}

}  // namespace qf::listing
