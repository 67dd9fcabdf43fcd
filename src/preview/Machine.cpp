#include "Machine.h"

#include <z80ex/z80ex.h>

#include <algorithm>
#include <cstdio>

namespace qf::preview {
namespace {

// Where the stack's return address points: a ROM address, standing for the
// BASIC interpreter that called the routine with USR.
constexpr uint16_t kReturnAddress = 0x2D2B;
// The routine's own interrupt handler: NOP, EI, RET at $FFF4 and the JR at $FFFF.
constexpr uint16_t kHandlerStart = 0xFFF4;
// The mode 1 stub in the ROM area: EI, RET at $0038.
constexpr uint16_t kIm1Handler = 0x0038;
constexpr int kDjnz = 0x10;
constexpr int kCall = 0xCD;

Machine& Of(void* user) { return *static_cast<Machine*>(user); }

Z80EX_BYTE OnRead(Z80EX_CONTEXT*, Z80EX_WORD address, int m1, void* user) {
  return Of(user).ReadMemory(address, m1 != 0);
}
void OnWrite(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* user) {
  Of(user).WriteMemory(address, value);
}
Z80EX_BYTE OnPortRead(Z80EX_CONTEXT*, Z80EX_WORD port, void* user) { return Of(user).ReadPort(port); }
void OnPortWrite(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* user) {
  Of(user).WritePort(port, value);
}
// The floating data bus during an interrupt acknowledge reads $FF.
Z80EX_BYTE OnVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

std::string Hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "$%0*X", digits, value);
  return text;
}

// The address lines a port decoding reads: "A15 and A1 low" for the
// 128K's $7FFD, "A15 and A1 low, A14 high" for the +2A/+3's.
std::string DecodedLines(const PortMatch& match) {
  std::string low, high;
  for (int line = 15; line >= 0; --line) {
    if (((match.mask >> line) & 1) == 0) continue;
    std::string& list = ((match.value >> line) & 1) ? high : low;
    list += (list.empty() ? "A" : ", A") + std::to_string(line);
  }
  const auto joined = [](std::string list) {
    const size_t last = list.rfind(", ");
    return last == std::string::npos ? list : list.replace(last, 2, " and ");
  };
  std::string text = low.empty() ? "" : joined(low) + " low";
  if (!high.empty()) text += (text.empty() ? "" : ", ") + joined(high) + " high";
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

Machine::Machine(const PreviewInput& input)
    : input_(input),
      machine_(MachineFor(input.timing)),
      timing_(TimingFor(input.timing)),
      contention_(machine_),
      ram_(8) {
  cpu_ = z80ex_create(OnRead, this, OnWrite, this, OnPortRead, this, OnPortWrite, this, OnVector, this);
  result_.timing = timing_;
  LoadState(input);
}

Machine::~Machine() { z80ex_destroy(cpu_); }

void Machine::MapPages() {
  read_ = {rom_.data(), ram_[5].data(), ram_[2].data(), ram_[static_cast<size_t>(pagedBank_)].data()};
  writable_ = {false, true, true, true};
}

void Machine::LoadState(const PreviewInput& input) {
  rom_.fill(0xFF);
  rom_[0x0000] = 0xF3;             // DI: every Spectrum and SAM ROM starts with it
  rom_[kIm1Handler] = 0xFB;        // EI
  rom_[kIm1Handler + 1] = 0xC9;    // RET
  MapPages();
  for (size_t i = 0; i < input.code.size(); ++i) {
    const uint16_t address = static_cast<uint16_t>(input.org + static_cast<int>(i));
    Poke(address, input.code[i]);
  }
  // CLEAR Org-1 puts the machine stack just below Org; USR left a return
  // address into the ROM on it.
  const uint16_t sp = static_cast<uint16_t>(input.org - 4);
  Poke(sp, kReturnAddress & 0xFF);
  Poke(static_cast<uint16_t>(sp + 1), kReturnAddress >> 8);
  z80ex_set_reg(cpu_, regSP, sp);
  z80ex_set_reg(cpu_, regPC, static_cast<uint16_t>(input.org));
  z80ex_set_reg(cpu_, regIY, 0x5C3A);
  z80ex_set_reg(cpu_, regI, 0x3F);
  z80ex_set_reg(cpu_, regIM, 1);
  z80ex_set_reg(cpu_, regIFF1, 1);
  z80ex_set_reg(cpu_, regIFF2, 1);
}

bool Machine::IsContended(uint16_t address) const {
  const MemoryContention& memory = machine_.memory;
  const unsigned page = address >> 14;
  if ((memory.contendedPages >> page) & 1u) return true;
  return page == 3 && ((memory.contendedBanks >> pagedBank_) & 1u);
}

int64_t Machine::Now() const { return stepStart_ + z80ex_op_tstate(cpu_); }

void Machine::Wait(int tStates) {
  if (tStates > 0) z80ex_w_states(cpu_, static_cast<unsigned>(tStates));
}

// z80ex reports every operand fetch of an instruction at the T-state its
// opcode fetch ended; the cycles really follow one another, three T-states
// each, so a cycle starts no earlier than the previous one ended.
int64_t Machine::MemoryCycleStart(bool opcodeFetch) {
  const int64_t now = Now();
  return opcodeFetch ? now : std::max(now, cycleEnd_);
}

uint8_t Machine::ReadMemory(uint16_t address, bool opcodeFetch) {
  const int64_t start = MemoryCycleStart(opcodeFetch);
  const int delay = IsContended(address) ? contention_.MemoryDelay(start) : 0;
  Wait(delay);
  const uint8_t value = read_[address >> 14][address & 0x3FFF];
  cycleEnd_ = start + delay + (opcodeFetch ? 4 : 3);
  if (opcodeFetch) {
    opcode_ = inPrefix_ ? -1 : value;
    opcodeAddress_ = address;
    // DJNZ spends one T-state decrementing B before it fetches its offset.
    if (opcode_ == kDjnz) cycleEnd_ += 1;
  } else {
    ContendInternalCycles(address);
  }
  return value;
}

// Taken relative jumps spend 5 T computing the target with the offset's
// address still on the bus, CALL 1 T with its high byte's address; the ULA
// stretches those T-states like memory cycles when the address is
// contended, which matters only for code in contended memory.
void Machine::ContendInternalCycles(uint16_t operandAddress) {
  if (!machine_.memory.internalCycles) return;
  int count = 0;
  const uint16_t offset = static_cast<uint16_t>(opcodeAddress_ + 1);
  if (operandAddress == offset && JumpTaken()) count = 5;
  if (opcode_ == kCall && operandAddress == static_cast<uint16_t>(opcodeAddress_ + 2)) count = 1;
  if (count == 0 || !IsContended(operandAddress)) return;
  int64_t t = cycleEnd_;
  int waits = 0;
  for (int i = 0; i < count; ++i) {
    const int delay = contention_.MemoryDelay(t);
    waits += delay;
    t += delay + 1;
  }
  Wait(waits);
  cycleEnd_ = t;
}

// Whether the relative jump being fetched will jump; z80ex decrements B for
// DJNZ after the offset is read.
bool Machine::JumpTaken() const {
  const int flags = z80ex_get_reg(cpu_, regAF) & 0xFF;
  constexpr int kZero = 0x40, kCarry = 0x01;
  switch (opcode_) {
    case kDjnz: return (z80ex_get_reg(cpu_, regBC) >> 8) != 1;
    case 0x18: return true;
    case 0x20: return (flags & kZero) == 0;
    case 0x28: return (flags & kZero) != 0;
    case 0x30: return (flags & kCarry) == 0;
    case 0x38: return (flags & kCarry) != 0;
    default: return false;
  }
}

void Machine::WriteMemory(uint16_t address, uint8_t value) {
  const int64_t start = MemoryCycleStart(false);
  const int delay = IsContended(address) ? contention_.MemoryDelay(start) : 0;
  Wait(delay);
  cycleEnd_ = start + delay + 3;
  Poke(address, value);
}

void Machine::Poke(uint16_t address, uint8_t value) {
  if (writable_[address >> 14]) read_[address >> 14][address & 0x3FFF] = value;
}

uint8_t Machine::ReadPort(uint16_t port) {
  // z80ex calls back one T-state into the I/O cycle.
  const int64_t ioStart = Now() - 1;
  Wait(contention_.Io(ioStart, port, IsContended(port)).waits);
  if (!machine_.ports.keyboard.Matches(port)) return 0xFF;
  uint8_t value = 0xFF;
  if (input_.heldKey && ((port >> (8 + input_.heldKey->halfRow)) & 1) == 0) {
    value = static_cast<uint8_t>(value & ~(1u << input_.heldKey->bit));
  }
  return value;
}

void Machine::WritePort(uint16_t port, uint8_t value) {
  const int64_t ioStart = Now() - 1;
  const Contention::IoCycle cycle = contention_.Io(ioStart, port, IsContended(port));
  Wait(cycle.waits);
  const int64_t at = ioStart + cycle.writeAt;
  if (machine_.ports.border.Matches(port)) {
    border_ = static_cast<uint8_t>(value & 7);
    BorderWrite write;
    write.frame = static_cast<int>(at / timing_.FrameLength());
    write.tState = at % timing_.FrameLength();
    write.port = port;
    write.value = value;
    write.colour = border_;
    write.pc = instructionPc_;
    result_.borderWrites.push_back(write);
  }
  if (machine_.ports.paging && machine_.ports.paging->Matches(port)) PagingWrite(port, value);
  if (machine_.ports.romPaging && machine_.ports.romPaging->Matches(port)) RomPagingWrite(port, value);
}

// $1FFD would change the ROM or map RAM over all four quarters, taking the
// interrupt table and handler away from $C000: a fault, not carried out.
void Machine::RomPagingWrite(uint16_t port, uint8_t value) {
  AddFault(FaultKind::PagingPortWrite, instructionPc_, port, value,
           "The routine writes " + Hex(value, 2) + " to port " + Hex(port, 4) + " " + Describe(instructionPc_) +
               ": the " + std::string(machine_.names.shortName) + " takes every write with " +
               DecodedLines(*machine_.ports.romPaging) +
               " as a write to port $1FFD, which pages the ROM and the all-RAM modes; the routine needs $1FFD to "
               "keep bit 0 clear, with the interrupt table's bank at $C000.");
}

std::string Machine::Describe(uint16_t pc) const {
  const auto line = input_.listingLineAt.find(pc);
  std::string text = "at " + Hex(pc, 4);
  if (line != input_.listingLineAt.end()) text += ", line \"" + Trimmed(line->second) + "\"";
  return text;
}

// Bits 0-2 choose the bank at $C000; bit 5 locks the port until a reset.
void Machine::ApplyPaging(uint8_t value) {
  if (pagingLocked_) return;
  pagedBank_ = value & 7;
  pagingLocked_ = (value & 0x20) != 0;
  MapPages();
}

// Every write is applied; the fault is listed once per instruction address.
void Machine::PagingWrite(uint16_t port, uint8_t value) {
  const auto listed = std::find_if(result_.faults.begin(), result_.faults.end(), [this](const Fault& fault) {
    return fault.kind == FaultKind::PagingPortWrite && fault.pc == instructionPc_;
  });
  if (listed != result_.faults.end()) {
    ++listed->occurrences;
  } else {
    AddFault(FaultKind::PagingPortWrite, instructionPc_, port, value,
             "The routine writes " + Hex(value, 2) + " to port " + Hex(port, 4) + " " + Describe(instructionPc_) +
                 ": the " + std::string(machine_.names.shortName) + " takes every write with " +
                 DecodedLines(*machine_.ports.paging) + " as a write to the memory-paging port $7FFD, which would "
                 "page RAM bank " + std::to_string(value & 7) + " in at $C000" +
                 (pagingLocked_ ? " (the port is locked; the write is ignored)." : "."));
  }
  ApplyPaging(value);
}

void Machine::AddFault(FaultKind kind, uint16_t pc, uint16_t port, uint8_t value, std::string message) {
  Fault fault;
  fault.kind = kind;
  const int64_t now = Now();
  fault.frame = static_cast<int>(now / timing_.FrameLength());
  fault.tState = now % timing_.FrameLength();
  fault.pc = pc;
  fault.port = port;
  fault.value = value;
  fault.message = std::move(message);
  result_.faults.push_back(std::move(fault));
}

bool Machine::InsideRoutine(uint16_t pc) const {
  const int64_t end = static_cast<int64_t>(input_.org) + static_cast<int64_t>(input_.code.size());
  return (pc >= input_.org && pc < end) || pc >= kHandlerStart || pc == kIm1Handler || pc == kIm1Handler + 1;
}

void Machine::Run() {
  end_ = static_cast<int64_t>(input_.frames + 1) * timing_.FrameLength();
  int64_t clock = std::clamp<int64_t>(input_.startTState, 0, timing_.FrameLength() - 1);
  const int64_t begin = clock;
  uint16_t lastPc = static_cast<uint16_t>(input_.org);
  while (clock < end_) {
    stepStart_ = clock;
    cycleEnd_ = clock;
    if (clock % timing_.FrameLength() < timing_.interruptLength && z80ex_int_possible(cpu_)) {
      instructionPc_ = static_cast<uint16_t>(z80ex_get_reg(cpu_, regPC));
      clock += z80ex_int(cpu_);
      continue;
    }
    const uint16_t pc = static_cast<uint16_t>(z80ex_get_reg(cpu_, regPC));
    if (!inPrefix_) {
      if (pc == kReturnAddress) {
        AddFault(FaultKind::Returned, pc, 0, 0,
                 "The routine returned to its caller in frame " + std::to_string(clock / timing_.FrameLength()) +
                     " at T-state " + std::to_string(clock % timing_.FrameLength()) + ".");
        break;
      }
      if (!InsideRoutine(pc)) {
        AddFault(FaultKind::Runaway, pc, 0, 0,
                 "Execution left the routine: the CPU reached " + Hex(pc, 4) + " after the instruction " +
                     Describe(lastPc) + ".");
        break;
      }
      if (z80ex_doing_halt(cpu_) && !z80ex_get_reg(cpu_, regIFF1)) {
        AddFault(FaultKind::Runaway, pc, 0, 0,
                 "The CPU halted " + Describe(pc) + " with interrupts disabled and would never wake.");
        break;
      }
      instructionPc_ = pc;
      lastPc = pc;
    }
    clock += z80ex_step(cpu_);
    inPrefix_ = z80ex_last_op_type(cpu_) != 0;
  }
  result_.tStatesRun = clock - begin;
  result_.finalCpu.pc = static_cast<uint16_t>(z80ex_get_reg(cpu_, regPC));
  result_.finalCpu.sp = static_cast<uint16_t>(z80ex_get_reg(cpu_, regSP));
  result_.finalCpu.i = static_cast<uint8_t>(z80ex_get_reg(cpu_, regI));
  result_.finalCpu.interruptMode = z80ex_get_reg(cpu_, regIM);
  result_.finalCpu.interruptsEnabled = z80ex_get_reg(cpu_, regIFF1) != 0;
}

PreviewResult Machine::TakeResult() { return std::move(result_); }

}  // namespace qf::preview
