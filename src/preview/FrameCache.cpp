#include "FrameCache.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace qf::preview {
namespace {

// The colour in force when TV frame `index` of the loop starts: the last
// one written before it, round the loop (the first frame of the second
// pass follows the last of the first); the loader's BORDER 0 where no
// frame writes one.
uint8_t ColourBefore(const std::vector<DocumentFrame>& loop, size_t index) {
  for (size_t back = 1; back <= loop.size(); ++back) {
    const std::vector<BorderWrite>& writes = loop[(index + loop.size() - back) % loop.size()].run.borderWrites;
    if (!writes.empty()) return writes.back().colour;
  }
  return 0;
}

bool AllShown(const std::vector<DocumentFrame>& frames) {
  return std::all_of(frames.begin(), frames.end(), [](const DocumentFrame& frame) { return frame.outcome.ok(); });
}

// The phase the HALT woke at in the frame, told by the frame start's
// Background write, which every picture code makes at one time after it.
std::optional<int64_t> WakePhase(const DocumentFrame& frame) {
  if (frame.run.borderWrites.empty()) return std::nullopt;
  return frame.run.borderWrites.front().tState;
}

// The one phase every frame of the loop wakes at; none if they differ.
std::optional<int64_t> LoopPhase(const std::vector<DocumentFrame>& loop) {
  if (loop.empty()) return std::nullopt;
  const std::optional<int64_t> phase = WakePhase(loop.front());
  for (const DocumentFrame& frame : loop) {
    if (WakePhase(frame) != phase) return std::nullopt;
  }
  return phase;
}

// A frame emulated alone takes less than the whole loop run again: three TV
// frames against two passes and the entry frame, and the assembly of one
// picture code against all of them.
constexpr size_t kTvFramesAlone = 3;

}  // namespace

bool FrameCache::ByContent::operator()(const DesignFrame& a, const DesignFrame& b) const {
  const auto content = [](const DesignFrame& frame) {
    return std::tie(frame.top.StorageOrder(), frame.bottom.StorageOrder(), frame.above.StorageOrder(),
                    frame.beside.StorageOrder(), frame.below.StorageOrder(), frame.palette);
  };
  return content(a) < content(b);
}

FrameCache::FrameCache(DesignAssembler assemble) : assemble_(std::move(assemble)) {}

const std::vector<DocumentFrame>& FrameCache::Update(const Design& design) {
  const size_t count = design.frames.size();
  if (count < 2 || count > static_cast<size_t>(kMaxPreviewDesignFrames) || keys_.empty() || !phase_ ||
      !SameRoutineOptions(design)) {
    RunWhole(design);
    return frames_;
  }
  Pool pool = TakeKept();
  const std::vector<const DesignFrame*> missing = Gather(design, pool);
  if (kTvFramesAlone * missing.size() >= 2 * count + 1) {
    RunWhole(design);
    return frames_;
  }
  for (const DesignFrame* frame : missing) {
    Kept& kept = pool.find(*frame)->second;
    kept.frame = EmulateAlone(design, *frame);
    // A refusal or a fault is told as the whole routine tells it. A frame
    // that wakes at another phase than the loop's either takes its phase
    // from the frames before it or changes the loop's: the whole loop
    // tells which.
    if (!kept.frame.outcome.ok() || WakePhase(kept.frame) != phase_) {
      RunWhole(design);
      return frames_;
    }
  }
  emulated_ = static_cast<int>(missing.size());
  MakeLoop(design, pool);
  // What the design before held and this one does not stays for a change
  // back, as an undo makes; what the ones before that held goes.
  spare_ = std::move(pool);
  return frames_;
}

std::vector<const DesignFrame*> FrameCache::Gather(const Design& design, Pool& pool) {
  std::vector<const DesignFrame*> missing;
  for (const DesignFrame& frame : design.frames) {
    auto found = pool.find(frame);
    if (found == pool.end()) {
      if (auto spare = spare_.extract(frame)) {
        found = pool.insert(std::move(spare)).position;
      } else {
        found = pool.emplace(frame, Kept{}).first;
        missing.push_back(&found->first);
      }
    }
    ++found->second.uses;
  }
  return missing;
}

void FrameCache::MakeLoop(const Design& design, Pool& pool) {
  for (const DesignFrame& frame : design.frames) {
    const auto found = pool.find(frame);
    Kept& kept = found->second;
    drawnAfter_.push_back(kept.drawnAfter);
    if (--kept.uses > 0) {
      frames_.push_back(kept.frame);
    } else {
      frames_.push_back(std::move(kept.frame));
      pool.erase(found);
    }
  }
  keys_ = design.frames;
  design_ = design;
  wholeChecked_ = false;
  PlaceInLoop();
}

bool FrameCache::CheckWhole() {
  if (wholeChecked_) return false;
  wholeChecked_ = true;
  const AssembledRoutine routine = assemble_(EachFrameHeldOnce(design_));
  if (routine.outcome.ok()) return false;
  // A refused routine is not run: this only puts its reason in words.
  frames_ = PreviewEachDesignFrame(design_, routine);
  keys_.clear();
  drawnAfter_.clear();
  spare_.clear();
  return true;
}

void FrameCache::RunWhole(const Design& design) {
  design_ = design;
  frames_ = PreviewEachDesignFrame(design, assemble_(EachFrameHeldOnce(design)));
  emulated_ = static_cast<int>(design.frames.size());
  wholeChecked_ = true;
  keys_.clear();
  drawnAfter_.clear();
  spare_.clear();
  phase_.reset();
  // A still routine's frame is not the frame a routine of several draws.
  if (design.frames.size() < 2 || frames_.size() != design.frames.size() || !AllShown(frames_)) return;
  keys_ = design.frames;
  for (size_t index = 0; index < frames_.size(); ++index) drawnAfter_.push_back(ColourBefore(frames_, index));
  phase_ = LoopPhase(frames_);
}

bool FrameCache::SameRoutineOptions(const Design& design) const {
  return design.org == design_.org && design.timing == design_.timing &&
         design.exitOnKeypress == design_.exitOnKeypress;
}

FrameCache::Pool FrameCache::TakeKept() {
  Pool pool;
  for (size_t index = 0; index < frames_.size(); ++index) {
    pool.try_emplace(std::move(keys_[index]), Kept{std::move(frames_[index]), drawnAfter_[index], 0});
  }
  frames_.clear();
  keys_.clear();
  drawnAfter_.clear();
  return pool;
}

// TV frame 1 of a routine wakes at the phase it was entered at; from TV
// frame 2 on every frame wakes at the phase the whole loop's do.
DocumentFrame FrameCache::EmulateAlone(const Design& design, const DesignFrame& frame) const {
  Design twice = design;
  twice.frames = {frame, frame};
  for (DesignFrame& held : twice.frames) held.hold = 1;
  const AssembledRoutine routine = assemble_(twice);
  return std::move(PreviewDesignFrames(twice, routine, 2, 2).front());
}

void FrameCache::PlaceInLoop() {
  const size_t count = frames_.size();
  for (size_t index = 0; index < count; ++index) {
    DocumentFrame& frame = frames_[index];
    const int tvFrame = static_cast<int>(count + 1 + index);
    frame.run.frameNumber = tvFrame;
    for (BorderWrite& write : frame.run.borderWrites) write.frame = tvFrame;
    const uint8_t before = ColourBefore(frames_, index);
    if (drawnAfter_[index] != before) {
      frame.run.frame = RenderFrame(frame.run.timing, frame.run.borderWrites, tvFrame, before);
      drawnAfter_[index] = before;
    }
  }
}

}  // namespace qf::preview
