#include "SnapshotImage.h"

#include <libspectrum.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "Machines.h"

namespace qf {
namespace {

// libspectrum reports through a global function that prints by default; a
// library of ours never prints, so its words are kept for the outcome.
thread_local std::string lastLibraryError;

libspectrum_error KeepLibraryError(libspectrum_error error, const char* format, va_list ap) {
  char text[256];
  std::vsnprintf(text, sizeof text, format, ap);
  lastLibraryError = text;
  return error;
}

void StartLibspectrumOnce() {
  static const bool started = [] {
    libspectrum_error_function = KeepLibraryError;
    return libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
  }();
  (void)started;
}

struct SnapFree {
  void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
using SnapPointer = std::unique_ptr<libspectrum_snap, SnapFree>;

libspectrum_machine LibraryMachine(TimingModel model) {
  switch (MachineFor(model).snapshot) {
    case SnapshotMachine::Spectrum128K: return LIBSPECTRUM_MACHINE_128;
    case SnapshotMachine::Pentagon128: return LIBSPECTRUM_MACHINE_PENT;
    case SnapshotMachine::Spectrum48K: return LIBSPECTRUM_MACHINE_48;
    case SnapshotMachine::Spectrum2A: return LIBSPECTRUM_MACHINE_PLUS2A;
    case SnapshotMachine::None: break;
  }
  return LIBSPECTRUM_MACHINE_UNKNOWN;
}

libspectrum_id_t LibraryFormat(SnapshotFormat format) {
  switch (format) {
    case SnapshotFormat::Sna: return LIBSPECTRUM_ID_SNAPSHOT_SNA;
    case SnapshotFormat::Szx: return LIBSPECTRUM_ID_SNAPSHOT_SZX;
    default: return LIBSPECTRUM_ID_SNAPSHOT_Z80;
  }
}

void SetCpu(libspectrum_snap* snap, const CpuState& cpu) {
  libspectrum_snap_set_a(snap, static_cast<uint8_t>(cpu.af >> 8));
  libspectrum_snap_set_f(snap, static_cast<uint8_t>(cpu.af));
  libspectrum_snap_set_bc(snap, cpu.bc);
  libspectrum_snap_set_de(snap, cpu.de);
  libspectrum_snap_set_hl(snap, cpu.hl);
  libspectrum_snap_set_a_(snap, static_cast<uint8_t>(cpu.afAlt >> 8));
  libspectrum_snap_set_f_(snap, static_cast<uint8_t>(cpu.afAlt));
  libspectrum_snap_set_bc_(snap, cpu.bcAlt);
  libspectrum_snap_set_de_(snap, cpu.deAlt);
  libspectrum_snap_set_hl_(snap, cpu.hlAlt);
  libspectrum_snap_set_ix(snap, cpu.ix);
  libspectrum_snap_set_iy(snap, cpu.iy);
  libspectrum_snap_set_sp(snap, cpu.sp);
  libspectrum_snap_set_pc(snap, cpu.pc);
  libspectrum_snap_set_i(snap, cpu.i);
  libspectrum_snap_set_r(snap, cpu.r);
  libspectrum_snap_set_im(snap, cpu.im);
  libspectrum_snap_set_iff1(snap, cpu.interruptsEnabled);
  libspectrum_snap_set_iff2(snap, cpu.interruptsEnabled);
}

SnapPointer BuildSnap(const LoaderMachine& machine) {
  SnapPointer snap(libspectrum_snap_alloc());
  libspectrum_snap_set_machine(snap.get(), LibraryMachine(machine.model));
  SetCpu(snap.get(), machine.cpu);
  libspectrum_snap_set_out_ula(snap.get(), machine.border);
  libspectrum_snap_set_out_128_memoryport(snap.get(), machine.pagingPort);
  // Only a machine with the second paging port names it: the others' files
  // keep the byte libspectrum writes for them.
  if (MachineFor(machine.model).ports.romPaging) {
    libspectrum_snap_set_out_plus3_memoryport(snap.get(), machine.romPagingPort);
  }
  for (int bank = 0; bank < 8; ++bank) {
    const std::vector<uint8_t>& ram = machine.banks[bank];
    if (ram.size() != kBankSize) continue;
    // The snapshot takes the page over and frees it with the library's allocator.
    libspectrum_byte* page = libspectrum_new(libspectrum_byte, kBankSize);
    std::copy(ram.begin(), ram.end(), page);
    libspectrum_snap_set_pages(snap.get(), bank, page);
  }
  return snap;
}

std::string LossReason(const LoaderMachine& machine, SnapshotFormat format) {
  // A .sna names only the 48K; its 128K form is taken for a Pentagon.
  const MachineDescription& entry = MachineFor(machine.model);
  const SnapshotMachine named = entry.snapshot;
  if (format == SnapshotFormat::Sna &&
      (named == SnapshotMachine::Spectrum128K || named == SnapshotMachine::Spectrum2A)) {
    return "A .sna snapshot cannot name the " + std::string(entry.names.shortName) +
           ": emulators open a 128K .sna as a Pentagon, whose timing this routine does not keep; save a .z80 or "
           ".szx instead.";
  }
  return std::string("A .") + SnapshotExtension(format) + " snapshot cannot hold this machine's state.";
}

}  // namespace

std::optional<SnapshotFormat> SnapshotFormatForPath(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (SnapshotFormat format : {SnapshotFormat::Z80, SnapshotFormat::Sna, SnapshotFormat::Szx}) {
    if (extension == SnapshotExtension(format)) return format;
  }
  return std::nullopt;
}

const char* SnapshotExtension(SnapshotFormat format) {
  switch (format) {
    case SnapshotFormat::Sna: return "sna";
    case SnapshotFormat::Szx: return "szx";
    default: return "z80";
  }
}

EncodedSnapshot EncodeSnapshot(const LoaderMachine& machine, SnapshotFormat format) {
  StartLibspectrumOnce();
  EncodedSnapshot result;
  SnapPointer snap = BuildSnap(machine);
  libspectrum_byte* buffer = nullptr;
  size_t length = 0;
  int lost = 0;
  lastLibraryError.clear();
  const libspectrum_error error =
      libspectrum_snap_write(&buffer, &length, &lost, snap.get(), LibraryFormat(format), nullptr, 0);
  if (error != LIBSPECTRUM_ERROR_NONE) {
    result.outcome = Outcome::Failure("libspectrum could not encode the snapshot: " + lastLibraryError);
  } else if (lost & LIBSPECTRUM_FLAG_SNAPSHOT_MAJOR_INFO_LOSS) {
    result.outcome = Outcome::Failure(LossReason(machine, format));
  } else {
    result.bytes.assign(reinterpret_cast<const char*>(buffer), length);
  }
  libspectrum_free(buffer);
  return result;
}

}  // namespace qf
