#include "WholeFrameCode.h"

#include <algorithm>
#include <deque>
#include <map>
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
  int64_t outStart = 0;       // fixed: the frame T-state at which a strip row's out starts
  int64_t lands = 0;          // fixed: and the T-state at which its colour lands
  bool fixed = true;
  int64_t windowFrom = 0;     // not fixed: the write lands in [windowFrom, windowTo)
  int64_t windowTo = 0;
  // The Background that leaves the next line starting as a strip row does.
  bool tail = false;
};

enum class WriteSet { All, WithoutTail, TailOnly };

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
  Layout(const ListingModel& model, const MachineDescription& machine, bool steadyCode)
      : machine_(machine), rowsStart_(model.rowsStartT) {
    // Where an out's colour lands, from its start, away from any hold.
    CodeClock clock(machine, false, model.rowsStartT);
    writeOffset_ = static_cast<int>(*clock.Run(TimedOp::Out) - model.rowsStartT);
    // Where the code runs on its own time, every write moves to the middle
    // of the chip's border cell it lands in: the same cell, so the same
    // picture, but a T-state or two that another emulator (or machine)
    // counts differently no longer moves it into the next cell. On the
    // SAM the ASIC's slots put every write at one place of its cell anyway.
    if (!steadyCode) return;
    const MachineFrame& frame = machine.frame;
    const int64_t paperLeft = static_cast<int64_t>(frame.visibleTopLine + StripFirstLine(Strip::Top)) *
                                  frame.tStatesPerLine + frame.paperLeftT;
    const int cell = machine.border.cellT;
    const int64_t intoCell = ((rowsStart_ + writeOffset_ - paperLeft) % cell + cell) % cell;
    rowsStart_ += cell / 2 - intoCell;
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

  // Whether the line's first write, a colour cell of column 0, colours the
  // chip's border cell in which the line's visible part starts: then
  // nothing of the line shows the colour in force before it.
  bool FirstWriteCoversLineStart(const BorderImage& whole, int v, const std::vector<LineWrite>& writes) const {
    if (writes.empty() || !writes.front().fixed || writes.front().column != 0) return false;
    const LineGeometry line = Line(v);
    const int64_t at = writes.front().outStart + writeOffset_;
    const int cell = machine_.border.cellT;
    const int64_t cellStart = at - (((at - line.paperLeft) % cell) + cell) % cell;
    return whole.Cell(0, v) < kSlotCount && cellStart <= line.visibleLeft;
  }

  // Whether line v is painted and its first write colours its start.
  bool CoversStart(const BorderImage& whole, int v) const {
    return v < kFrameLines && !whole.IsRowEmpty(v) && FirstWriteCoversLineStart(whole, v, Writes(whole, v));
  }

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
        behindPaper = LineWrite{.slot = slot, .column = column, .fixed = false, .windowFrom = line.paperLeft, .windowTo = line.paperRight};
        continue;
      }
      if (behindPaper) {
        if (behindPaper->slot != inForce) writes.push_back(*behindPaper);
        inForce = behindPaper->slot;
        behindPaper.reset();
      }
      if (slot == inForce) continue;
      writes.push_back(LineWrite{.slot = slot, .column = column, .outStart = start, .lands = at});
      inForce = slot;
    }
    if (behindPaper && behindPaper->slot != inForce) {
      writes.push_back(*behindPaper);
      inForce = behindPaper->slot;
    }
    if (inForce != kBackground) {
      // Lands after the last visible T-state of this line, before the next line shows.
      const int64_t nextVisible = Line(v + 1).visibleLeft;
      writes.push_back(LineWrite{.slot = kBackground, .column = std::nullopt, .fixed = false, .windowFrom = line.visibleRight, .windowTo = nextVisible, .tail = true});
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
  static bool CanPad(const CodeClock& from, int64_t target) { return PadOps(from, target).has_value(); }
  void PadTo(int64_t target) {
    const std::optional<std::vector<TimedOp>> ops = PadOps(clock_, target);
    if (!ops) throw WholeFrameError("no instructions take the time from T-state " + std::to_string(clock_.Now()) + " to T-state " + std::to_string(target));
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
  // Without holds, the shortest run of nops (4 T), "cp 0" (7 T) and "scf;
  // ret nc" (9 T) that takes `time` T-states, or none.
  static const std::vector<TimedOp>* SteadyPad(int time) {
    static const std::vector<std::optional<std::vector<TimedOp>>> table = [] {
      std::vector<std::optional<std::vector<TimedOp>>> best(41);
      best[0] = std::vector<TimedOp>{};
      for (int t = 1; t <= 40; ++t) {
        for (const auto& [op, cost] : {std::pair{TimedOp::Nop, 4}, {TimedOp::LoadN, 7}, {TimedOp::LongFetch, 9}}) {
          if (t < cost || !best[t - cost]) continue;
          if (!best[t] || best[t]->size() > best[t - cost]->size() + 1) {
            best[t] = *best[t - cost];
            best[t]->push_back(op);
          }
        }
      }
      return best;
    }();
    if (time < 0 || time > 40 || !table[time]) return nullptr;
    return &*table[time];
  }

  // Nops while far from `target`, then the shortest run of nops, "cp 0"
  // and "scf; ret nc" that ends on it: a search over the T-states the
  // clock can stand at, each met once.
  static std::optional<std::vector<TimedOp>> PadOps(const CodeClock& clock, int64_t target) {
    constexpr int kSearchFrom = 40;
    std::vector<TimedOp> ops;
    CodeClock at = clock;
    while (target - at.Now() > kSearchFrom) {
      at.Run(TimedOp::Nop);
      ops.push_back(TimedOp::Nop);
    }
    const int64_t from = at.Now();
    if (from > target) return std::nullopt;
    if (!at.CodeContended()) {
      const std::vector<TimedOp>* steady = SteadyPad(static_cast<int>(target - from));
      if (!steady) return std::nullopt;
      ops.insert(ops.end(), steady->begin(), steady->end());
      return ops;
    }
    // How each reachable T-state was first reached: the T-state before and the step.
    std::map<int64_t, std::pair<int64_t, TimedOp>> reached;
    std::deque<int64_t> pending{from};
    // Done where the next fetch starts on the target.
    const auto arrived = [&](int64_t t) { return t == target || at.At(t).FetchStart() == target; };
    int64_t found = arrived(from) ? from : -1;
    while (!pending.empty() && found < 0) {
      const int64_t now = pending.front();
      pending.pop_front();
      for (TimedOp op : {TimedOp::Nop, TimedOp::LoadN, TimedOp::LongFetch}) {
        CodeClock next = at.At(now);
        if (op == TimedOp::LongFetch) next.Run(TimedOp::Nop);  // its scf
        next.Run(op);
        if (next.Now() > target || next.Now() == from || reached.contains(next.Now())) continue;
        reached[next.Now()] = {now, op};
        pending.push_back(next.Now());
        if (arrived(next.Now())) {
          found = next.Now();
          break;
        }
      }
    }
    if (found < 0) return std::nullopt;
    std::vector<TimedOp> tail;
    for (int64_t t = found; t != from; t = reached[t].first) tail.push_back(reached[t].second);
    ops.insert(ops.end(), tail.rbegin(), tail.rend());
    return ops;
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
  if (!clock.CodeContended()) {
    // ld bc 10, djnz 13 or 8, dec c 4, jr nz 12 or 7: the Z80's own times.
    const int64_t time = 10 + 13 * static_cast<int64_t>(count - c) + 8 * c + 4 * c + 12 * (c - 1) + 7;
    clock = clock.At(clock.Now() + time);
    return;
  }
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
    PaintLines(last);
    // Every frame meets the chip once, so every frame ends on the same T-state.
    if (!realigned_) {
      line_ = kPaperEndLine - 1;
      Realign(kPaperEndLine - 1);
    }
  }

  // The line being painted, for a refusal's words.
  int Line() const { return line_; }

  void PaintLines(int last) {
    for (int v = 0; v <= last;) {
      line_ = v;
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
        // A next line that colours its own start needs no Background from this one.
        PaintWrites(v, 1, layout_.CoversStart(whole_, v + 1) ? WriteSet::WithoutTail : WriteSet::All);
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
    // A loop's pass counts in the same alternate B: it waits with nops.
    if (!inLoop_ && target - emit_.Now() >= kCountdownFrom) {
      // The most passes of the countdown that leave room to pad: a guess
      // from the time of one more pass, then corrected on the clock.
      const auto endAfter = [&](int count) {
        CodeClock trial = emit_.Clock();
        trial.Run(TimedOp::Nop);  // exx
        RunCountdown(trial, count);
        trial.Run(TimedOp::Nop);  // exx
        return trial.Now();
      };
      const int64_t one = endAfter(1);
      const int64_t perPass = std::max<int64_t>(1, endAfter(2) - one);
      const auto roomAfter = [&](int count) { return count == 0 ? target - emit_.Now() : target - endAfter(count); };
      int count = static_cast<int>(std::clamp<int64_t>((target - kRoomToPad - one) / perPass + 1, 0, 65536));
      for (int64_t room = roomAfter(count); count > 0 && room < kRoomToPad; room = roomAfter(count)) {
        count = std::max(0, count - 1 - static_cast<int>((kRoomToPad - room) / perPass));
      }
      for (int step = static_cast<int>(std::max<int64_t>(1, (roomAfter(count) - kRoomToPad) / perPass)); step >= 1;
           step /= 2) {
        while (count + step <= 65536 && roomAfter(count + step) >= kRoomToPad) count += step;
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
  void PaintWrites(int v, int repeats, WriteSet set = WriteSet::All) {
    const LineGeometry line = layout_.Line(v);
    std::vector<LineWrite> writes = layout_.Writes(whole_, v);
    if (set != WriteSet::All) {
      std::erase_if(writes, [set](const LineWrite& write) { return write.tail != (set == WriteSet::TailOnly); });
    }
    for (size_t i = 0; i < writes.size(); ++i) {
      const LineWrite& write = writes[i];
      // Where the next fixed write must start, for code placed freely before it.
      const auto nextFixedStart = [&]() -> std::optional<int64_t> {
        for (size_t j = i; j < writes.size(); ++j) {
          if (writes[j].fixed) return OutStartFor(writes[j]);
        }
        return std::nullopt;
      };
      if (line.besidePaper && !realigned_ && (!write.fixed || write.outStart >= line.paperLeft)) {
        Realign(v, nextFixedStart());
      }
      if (write.fixed) {
        const int64_t start = OutStartFor(write);
        WaitUntil(ReachesInTime(emit_.Clock(), start) ? start : write.outStart);
      } else {
        PlaceFreeWrite(write, i + 1 < writes.size() && writes[i + 1].fixed ? nextFixedStart() : std::nullopt);
      }
      emit_.Out(write.slot, PlaceOf(v, write, repeats));
    }
  }

  // Where the out of a fixed write starts: where a strip row's does, unless
  // the chip holds the out's own fetches there (the SAM's screen slots just
  // before the paper's right edge, code in contended memory): then as much
  // earlier as lands its colour on the same T-state.
  int64_t OutStartFor(const LineWrite& write) const {
    constexpr int kMostEarlier = 24;
    for (int64_t start = write.outStart; start >= write.outStart - kMostEarlier && start >= emit_.Now(); --start) {
      CodeClock at = emit_.ClockAt(start);
      if (*at.Run(TimedOp::Out) == write.lands) return start;
    }
    return write.outStart;
  }

  // Until the code first meets the video chip's hold, it keeps the phase at
  // which the HALT took the interrupt, 0 to 3 T later than its clock says.
  // On the machines whose chip holds memory in a fixed pattern, one read of
  // the screen beside the paper of line v, at a place of the pattern that
  // holds every such phase until the same T-state, ends that: from there on
  // the code runs on its clock whatever the phase. The HALT then comes on a
  // multiple of 4 T, so every later frame wakes on T-state 0.
  void Realign(int v, std::optional<int64_t> next = std::nullopt) {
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
      if (start != emit_.Now() && !ReachesInTime(emit_.Clock(), start)) continue;
      CodeClock after = emit_.ClockAt(start);
      after.Run(TimedOp::CompareScreen);
      if (next && !ReachesInTime(after, *next)) continue;
      WaitUntil(start);
      emit_.Add("cp    (ix+0)   ; meets the ULA: runs on from here whatever the phase", TimedOp::CompareScreen);
      return;
    }
    throw WholeFrameError("no room to meet the video chip beside the paper");
  }

  // The earliest start from now that instructions reach and whose write lands in the window.
  // Where it can, the write goes where the chip does not hold its I/O (on
  // the ULA's machines, the last T-states of the paper, after its fetches):
  // how long a held out waits is where emulators differ most, and the code
  // after it would carry any difference into the lines below.
  void PlaceFreeWrite(const LineWrite& write, std::optional<int64_t> next) {
    for (bool unheldOnly : {true, false}) {
      for (int64_t start = emit_.Now(); start < write.windowTo; ++start) {
        if (start != emit_.Now() && !emit_.CanPad(start)) continue;
        CodeClock at = emit_.ClockAt(start);
        const int64_t lands = *at.Run(TimedOp::Out);
        if (unheldOnly && at.Now() - start != machine_.rows.outTime) continue;
        if (next && !ReachesInTime(at, *next)) continue;
        if (lands >= write.windowFrom && lands < write.windowTo) {
          emit_.PadTo(start);
          return;
        }
      }
    }
    throw WholeFrameError("a write the TV shows finds no room in its line");
  }

  // Whether code from `clock` can be brought to `target` (by a wait when far).
  bool ReachesInTime(const CodeClock& clock, int64_t target) const {
    return (!inLoop_ && target - clock.Now() >= 200) || Emitter::CanPad(clock, target);
  }

  // Line v and the run - 1 equal lines after it as a loop counted in the
  // alternate B; false, with nothing appended, when the loop's count and
  // test do not fit around the line's writes.
  bool TryLoop(int v, int run) {
    const std::vector<LineWrite> writes = layout_.Writes(whole_, v);
    if (writes.empty()) return false;
    // A pass need not leave Background for the next line when that line,
    // the same row, colours its start with its first write; then the loop
    // leaves it after its last pass, if what follows needs it.
    const bool hasTail = writes.back().tail;
    const bool tailInLoop = hasTail && !layout_.CoversStart(whole_, v);
    const bool tailAfter = hasTail && !tailInLoop && !layout_.CoversStart(whole_, v + run);
    // Each pass runs from a little before its line's block to as far into
    // the next, so whatever follows finds the clock where a line leaves it;
    // starting earlier leaves the last pass's Background room after the loop.
    constexpr int kEarlier[] = {0, 4, 8, 12, 16};
    for (int earlier : kEarlier) {
      const Emitter::Mark mark = emit_.Here();
      try {
        PaintLoop(v, run, layout_.Line(v).blockStart - earlier, tailInLoop);
        if (tailAfter) PaintWrites(v + run - 1, 1, WriteSet::TailOnly);
        if (!NextLineReachable(v + run)) throw WholeFrameError("the loop ends too late for the next line");
        return true;
      } catch (const WholeFrameError&) {
        emit_.Back(mark);
      }
    }
    return false;
  }

  // Whether line v's first write can still be reached where a strip row makes it.
  bool NextLineReachable(int v) const {
    if (v >= kFrameLines || whole_.IsRowEmpty(v)) return true;
    const std::vector<LineWrite> writes = layout_.Writes(whole_, v);
    return writes.empty() || !writes.front().fixed || ReachesInTime(emit_.Clock(), OutStartFor(writes.front()));
  }

  void PaintLoop(int v, int run, int64_t top, bool tailInLoop) {
    const int line = machine_.frame.tStatesPerLine;
    // The count goes in after any wait, which counts in the same register.
    constexpr int kRoomForCount = 40;
    if (top - emit_.Now() > kRoomForCount) WaitUntil(top - kRoomForCount);
    emit_.Add("exx", TimedOp::Nop);
    emit_.Add("ld    b," + std::to_string(run % kMostRepeats), TimedOp::LoadN);
    emit_.Add("exx", TimedOp::Nop);
    emit_.PadTo(top);
    const std::string label = emit_.NewLabel("Line");
    emit_.Untimed(ListingLine(label + ":"));
    inLoop_ = true;
    struct Leave {
      bool& flag;
      ~Leave() { flag = false; }
    } leave{inLoop_};
    PaintWrites(v, run, tailInLoop ? WriteSet::All : WriteSet::WithoutTail);
    PadBeforeLoopTest(top + line);
    emit_.Add("exx", TimedOp::Nop);
    emit_.Add("dec   b", TimedOp::Nop);
    emit_.Add("exx", TimedOp::Nop);
    emit_.Add("jp    nz," + label, TimedOp::Jump);
    if (emit_.Clock().FetchStart() != top + line) throw WholeFrameError("the loop's test misses the next line");
    emit_.SetNow(top + static_cast<int64_t>(line) * run);
  }

  // Pads so that the loop's test (exx, dec b, exx, jp nz) ends at `end`.
  void PadBeforeLoopTest(int64_t end) {
    for (int64_t from = end - 20; from >= emit_.Now() && from > end - 60; --from) {
      if (from != emit_.Now() && !emit_.CanPad(from)) continue;
      CodeClock test = emit_.ClockAt(from);
      for (TimedOp op : {TimedOp::Nop, TimedOp::Nop, TimedOp::Nop, TimedOp::Jump}) test.Run(op);
      if (test.FetchStart() == end) {
        emit_.PadTo(from);
        return;
      }
    }
    throw WholeFrameError("no room for the loop's test: now " + std::to_string(emit_.Now()) + " end " + std::to_string(end));
  }

  const BorderImage& whole_;
  const MachineDescription& machine_;
  const Layout& layout_;
  Emitter& emit_;
  bool realigned_ = false;
  bool inLoop_ = false;
  int line_ = kPaperEndLine - 1;
};

}  // namespace

int64_t AppendWholeFrameCode(const BorderImage& whole, const PaletteColours& palette, const ListingModel& model,
                             const MachineDescription& machine, int32_t org, const PictureLabels& labels,
                             ListingRecords& listing) {
  listing.push_back(labels.frameStart + ":");
  listing.push_back(Code("halt           ; wait for start of frame"));
  listing.push_back(BorderOutLine(Code("out   (c),a    ; background colour")));
  Emitter emit(machine, org, model.waitStartT + HaltWakeT(machine), labels.frameStart, listing);
  emit.AddLine(PortAndColour1Line(palette), TimedOp::Jump);
  if (machine.memory.kind == MemoryContentionKind::UlaPattern) {
    // IX points at the screen's attributes, for the read that meets the ULA.
    emit.Add("ld    ix,22528", TimedOp::LoadIndex);
  }
  const Layout layout(model, machine, !CodeContended(machine, org));
  FramePainter painter(whole, machine, layout, emit);
  try {
    painter.Paint();
  } catch (const WholeFrameError& error) {
    throw WholeFrameError("On the " + std::string(machine.names.shortName) + " at Org " + std::to_string(org) +
                          " the routine cannot keep line " + std::to_string(painter.Line() + 1) + " of " +
                          std::to_string(kFrameLines) + " to its T-states (" + error.what() + ").");
  }
  emit.Untimed(ListingLine());
  return emit.Now();
}

int HaltWakeT(const MachineDescription& machine) {
  return machine.memory.kind == MemoryContentionKind::UlaPattern ? 2 : 0;
}

int64_t LatestPictureEnd(const MachineDescription& machine, int endTime) {
  return machine.frame.FrameLength() - endTime - kNopTime;
}

}  // namespace qf::listing
