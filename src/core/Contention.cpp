#include "Contention.h"

namespace qf {
namespace {

int64_t FrameT(int64_t t, int frameLength) {
  const int64_t r = t % frameLength;
  return r < 0 ? r + frameLength : r;
}

}  // namespace

Contention::Contention(const MachineDescription& machine)
    : frame_(machine.frame), memory_(machine.memory), io_(machine.io), borderChangeT_(machine.border.changeT) {}

int Contention::UlaDelay(int64_t frameT) const {
  const int64_t since = FrameT(frameT, frame_.FrameLength()) - memory_.firstContendedT;
  if (since < 0 || since >= static_cast<int64_t>(frame_.paperLines) * frame_.tStatesPerLine) return 0;
  const int64_t inLine = since % frame_.tStatesPerLine;
  if (inLine >= frame_.paperWidthT) return 0;
  return memory_.pattern[static_cast<size_t>(inLine % 8)];
}

bool Contention::InScreen(int64_t frameT) const {
  const int64_t t = FrameT(frameT, frame_.FrameLength());
  const int64_t line = t / frame_.tStatesPerLine;
  const int64_t inLine = t % frame_.tStatesPerLine;
  return line >= frame_.firstPaperLine && line < frame_.firstPaperLine + frame_.paperLines &&
         inLine >= frame_.paperLeftT && inLine < frame_.paperLeftT + frame_.paperWidthT;
}

// The ASIC lets the CPU in only at fixed slots counted from the frame
// interrupt: the wait until a cycle may start `phase` T-states into one.
int Contention::SlotDelay(int64_t frameT, int slot, int phase) const {
  const int64_t t = FrameT(frameT, frame_.FrameLength());
  return static_cast<int>((slot + phase - t % slot) % slot);
}

int Contention::MemoryDelay(int64_t frameT) const {
  switch (memory_.kind) {
    case MemoryContentionKind::UlaPattern:
      return UlaDelay(frameT);
    case MemoryContentionKind::AsicSlots: {
      // The wait is decided some T-states into the cycle, and the screen's
      // fetches hold the CPU off from a little before the paper.
      const int64_t decided = frameT + memory_.waitDecidedAt;
      const int slot = InScreen(decided + memory_.screenLeadT) ? memory_.screenSlot : memory_.slot;
      return SlotDelay(frameT, slot, memory_.slotPhase);
    }
    case MemoryContentionKind::None:
      break;
  }
  return 0;
}

Contention::IoCycle Contention::Io(int64_t frameT, uint16_t port, bool highByteContended) const {
  // writeAt: the video chip takes a border colour the border behaviour's
  // T-state into the cycle, later by the wait states spent before then.
  IoCycle cycle;
  cycle.writeAt = borderChangeT_;
  switch (io_.kind) {
    case IoContentionKind::Ula:
      return UlaIo(frameT, port, highByteContended);
    case IoContentionKind::AsicPorts:
      if ((port & 0xFF) >= io_.asicPortsFrom) cycle.waits = SlotDelay(frameT, io_.slot, io_.slotPhase);
      // The colour is taken after the wait only when the wait comes first.
      if (borderChangeT_ > io_.waitAt) cycle.writeAt += cycle.waits;
      break;
    case IoContentionKind::None:
      break;
  }
  return cycle;
}

// The high byte decides whether the address alone is contended, the low bit
// whether the ULA itself answers. Only the wait on the first T-state comes
// before the ULA takes the value.
Contention::IoCycle Contention::UlaIo(int64_t frameT, uint16_t port, bool highByteContended) const {
  IoCycle cycle;
  int64_t t = frameT;
  const bool ulaPort = (port & 1) == 0;
  if (highByteContended) t += UlaDelay(t);
  cycle.writeAt = static_cast<int>(t - frameT) + borderChangeT_;
  t += 1;
  if (ulaPort) {
    t += UlaDelay(t);
    t += 3;
  } else if (highByteContended) {
    for (int i = 0; i < 3; ++i) {
      t += UlaDelay(t);
      t += 1;
    }
  } else {
    t += 3;
  }
  cycle.waits = static_cast<int>(t - frameT) - 4;
  return cycle;
}

}  // namespace qf
