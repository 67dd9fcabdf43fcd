/*
 * Checks that an exported snapshot holds the machine as it stands when the tape loader has just
 * started the routine. The main test exports one design both as a tape and as a snapshot, takes
 * the code out of the tape, builds the expected machine from it with MachineAfterLoader and
 * compares that with what libspectrum reads from the snapshot. A second test looks into the
 * expected machine itself, at the stack, system variables and BASIC program, so that the model
 * used for comparison is checked too. The rest cover refusals, which must give a reason and leave
 * the folder as it was, the machine entry's say in the file's type, and the choice of format by
 * extension.
 */
#include "SnapshotImage.h"

#include <gtest/gtest.h>
#include <libspectrum.h>

#include <algorithm>
#include <memory>

#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "ExportTestFiles.h"
#include "support/FakeMachine.h"
#include "LoaderMachine.h"
#include "TapeImage.h"

namespace qf {
namespace {

using exporttest::BusyCells;
using exporttest::Bytes;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::TapeCode;
using exporttest::WriteBytes;

// The top and bottom pictures get different seeds in the tests, so an export that swapped them or
// used one twice would not go unnoticed by having equal input. The copy does no bounds check: the
// image must have room for the 48 * 24 = 1152 cells that BusyCells returns.
BorderImage Picture(int seed) {
  BorderImage image;
  const std::vector<uint8_t> cells = BusyCells(seed);
  std::copy(cells.begin(), cells.end(), image.StorageOrder().begin());
  return image;
}

ListingOptions Options(TimingModel timing, const std::string& org = "40000") {
  ListingOptions options;
  options.Timing = timing;
  options.Org = Org::Parse(org);
  return options;
}

// Lets unique_ptr release the snapshot through libspectrum, which allocated it. Plain delete would
// not free the memory pages it owns.
struct SnapDeleter {
  void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
using Snap = std::unique_ptr<libspectrum_snap, SnapDeleter>;

// The file as libspectrum reads it, its format guessed from the bytes and the name.
Snap ReadBack(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  Snap snap(libspectrum_snap_alloc());
  if (libspectrum_snap_read(snap.get(), bytes.data(), bytes.size(), LIBSPECTRUM_ID_UNKNOWN, path.c_str()) !=
      LIBSPECTRUM_ERROR_NONE) {
    // A null result means libspectrum rejected the file. The half-read snapshot is freed on the
    // way out, and callers must test the pointer before using it.
    return nullptr;
  }
  return snap;
}

// Pairs the model given to the export with the machine libspectrum must report for the file; the
// name only labels failures.
struct ModelCase {
  TimingModel model;
  libspectrum_machine machine;
  const char* name;
};

// The SAM Coupe is left out because its snapshot export is refused, which a later test checks.
constexpr ModelCase kModels[] = {
    {TimingModel::Spectrum48K, LIBSPECTRUM_MACHINE_48, "48K"},
    {TimingModel::Spectrum128K, LIBSPECTRUM_MACHINE_128, "128K"},
    {TimingModel::Pentagon, LIBSPECTRUM_MACHINE_PENT, "Pentagon"},
    {TimingModel::Spectrum2A, LIBSPECTRUM_MACHINE_PLUS2A, "+2A/+3"},
};

constexpr SnapshotFormat kFormats[] = {SnapshotFormat::Z80, SnapshotFormat::Sna, SnapshotFormat::Szx};

// False for just two pairs, the 128K and the +2A as .sna, which the export refuses. The Pentagon
// stays readable as .sna, so 10 of the 12 pairs of model and format are read back.
bool Readable(TimingModel model, SnapshotFormat format) {
  const bool pagedAsA128K = model == TimingModel::Spectrum128K || model == TimingModel::Spectrum2A;
  return !(pagedAsA128K && format == SnapshotFormat::Sna);
}

TEST(SnapshotImageTest, LibspectrumReadsBackTheMachineRegistersAndMemoryWritten) {
  for (const ModelCase& m : kModels) {
    for (const SnapshotFormat format : kFormats) {
      if (!Readable(m.model, format)) continue;
      // The two addresses lie on either side of $C000 (49152): 40000 starts in the fixed RAM below
      // it and 50123 in the window where the 128K machines page their banks. Code written to the
      // wrong bank would show up at the second address.
      for (const char* org : {"40000", "50123"}) {
        ScratchFolder folder;
        const std::string where = std::string(m.name) + " ." + SnapshotExtension(format) + " at " + org;
        const ListingOptions options = Options(m.model, org);
        const std::string tapePath = folder.File("routine.tap");
        const std::string path = folder.File(std::string("routine.") + SnapshotExtension(format));
        // The tape is exported first because its code block is the reference for the snapshot's
        // memory. Both exports get equal pictures and options.
        ASSERT_TRUE(ExportDesignImage(StillDesign(Picture(1), Picture(2), options), tapePath).outcome.ok()) << where;
        const ExportResult result = ExportDesignSnapshot(StillDesign(Picture(1), Picture(2), options), path, format);
        ASSERT_TRUE(result.outcome.ok()) << where << ": " << result.outcome.error;

        const Snap snap = ReadBack(path);
        ASSERT_TRUE(snap) << where;
        EXPECT_EQ(libspectrum_snap_machine(snap.get()), m.machine) << where;
        // The routine in memory is the tape's code, byte for byte.
        const std::vector<uint8_t> code = TapeCode(ReadBytes(tapePath));
        // Lengths must agree before the bytes are compared, as the loop at the end runs over the
        // tape's code only and would not see a snapshot routine of another length.
        ASSERT_EQ(static_cast<size_t>(result.codeLength), code.size()) << where;
        const int32_t address = std::stoi(org);
        const LoaderMachine expected = MachineAfterLoader(m.model, code, address);
        const CpuState& cpu = expected.cpu;
        // PC is compared with the address itself and not with the expected machine's copy, so it
        // does not depend on MachineAfterLoader being right.
        EXPECT_EQ(libspectrum_snap_pc(snap.get()), address) << where;
        EXPECT_EQ(libspectrum_snap_sp(snap.get()), cpu.sp) << where;
        EXPECT_EQ(libspectrum_snap_bc(snap.get()), cpu.bc) << where;
        EXPECT_EQ(libspectrum_snap_hl(snap.get()), cpu.hl) << where;
        EXPECT_EQ(libspectrum_snap_hl_(snap.get()), cpu.hlAlt) << where;
        EXPECT_EQ(libspectrum_snap_iy(snap.get()), cpu.iy) << where;
        EXPECT_EQ(libspectrum_snap_i(snap.get()), cpu.i) << where;
        EXPECT_EQ(libspectrum_snap_im(snap.get()), cpu.im) << where;
        EXPECT_EQ(libspectrum_snap_iff2(snap.get()) != 0, cpu.interruptsEnabled) << where;
        // The low three bits of the ULA port are the border colour, which the loader's BORDER 0
        // sets to black.
        EXPECT_EQ(libspectrum_snap_out_ula(snap.get()) & 7, 0) << where;
        // The 48K has no paging port. On the others $10 has only bit 4 set, which selects the 48
        // BASIC ROM and leaves bank 0 at $C000 with the normal screen.
        if (m.model != TimingModel::Spectrum48K) {
          EXPECT_EQ(libspectrum_snap_out_128_memoryport(snap.get()), 0x10) << where;
        }
        // The +2A/+3's $1FFD: ROM 3 (the 48 BASIC) with $7FFD's bit 4, the
        // normal map with bank 0 and the interrupt table at $C000.
        if (m.model == TimingModel::Spectrum2A) {
          EXPECT_EQ(libspectrum_snap_out_plus3_memoryport(snap.get()), 0x04) << where;
          EXPECT_EQ(PeekRam(expected, 0x5B67), 0x04) << where << ": BANK678";
        }
        // An empty vector marks a bank the expected machine does not hold, so it is skipped. Each
        // bank that is held must have a page in the snapshot, and the null check has to come
        // before std::equal reads through the pointer.
        for (int bank = 0; bank < 8; ++bank) {
          const std::vector<uint8_t>& ram = expected.banks[bank];
          if (ram.empty()) continue;
          const libspectrum_byte* page = libspectrum_snap_pages(snap.get(), bank);
          ASSERT_NE(page, nullptr) << where << " bank " << bank;
          EXPECT_TRUE(std::equal(ram.begin(), ram.end(), page)) << where << " bank " << bank;
        }
        // Checks the expected machine against the tape. The bank comparison alone would pass if
        // MachineAfterLoader put the code in the wrong place and the snapshot repeated it.
        for (size_t i = 0; i < code.size(); ++i) {
          ASSERT_EQ(PeekRam(expected, static_cast<uint16_t>(address + i)), code[i]) << where << " +" << i;
        }
      }
    }
  }
}

// Reads low byte first, as the Z80 stores words: $40 followed by $9C gives $9C40 = 40000. The
// casts make the second address wrap from $FFFF to 0.
uint16_t PeekWord(const LoaderMachine& machine, uint16_t address) {
  return static_cast<uint16_t>(PeekRam(machine, address) | PeekRam(machine, static_cast<uint16_t>(address + 1)) << 8);
}

// The BASIC system the routine returns to holds together: the stack is the
// one CLEAR made, the error return the ROM's report step, the interpreter
// stands at the end of the loader's last line, which is the tape's program.
TEST(SnapshotImageTest, TheRoutineReturnsToTheBasicSystemTheLoaderLeft) {
  // A single RET is enough, as this test looks at what surrounds the routine and not at the
  // routine.
  const std::vector<uint8_t> code = {0xC9};
  for (const ModelCase& m : kModels) {
    // These call MachineAfterLoader directly and not the export, so 65000 can be used for the
    // Pentagon too, although an export there is refused.
    for (const int32_t org : {32768, 40000, 65000}) {
      const std::string where = std::string(m.name) + " at " + std::to_string(org);
      const LoaderMachine machine = MachineAfterLoader(m.model, code, org);
      const uint16_t sp = machine.cpu.sp;
      // The word on top of the stack is where the routine's final RET goes, so it must be the
      // ROM's report step for BASIC to take over again.
      EXPECT_EQ(PeekWord(machine, sp), kBasicReportAddress) << where;
      EXPECT_EQ(PeekWord(machine, 0x5C3D), sp) << where << ": ERR_SP";
      // The loader runs CLEAR with org - 1, so RAMTOP is the byte just below the routine: 39999
      // for 40000. That keeps BASIC's stack off the code.
      EXPECT_EQ(PeekWord(machine, 0x5CB2), org - 1) << where << ": RAMTOP";
      EXPECT_EQ(PeekRam(machine, static_cast<uint16_t>(org - 1)), 0x3E) << where << ": GO SUB stack end";
      EXPECT_LT(sp, org) << where;
      // A .sna pushes PC below the stack; the address is already there, as USR left it.
      EXPECT_EQ(PeekWord(machine, static_cast<uint16_t>(sp - 2)), org) << where;

      const std::string loader = BuildTapeLoader(org);
      const uint16_t program = PeekWord(machine, 0x5C53);
      // The program starts at byte 24 of the loader: 21 bytes of header block, two length bytes
      // and the flag. It is 124 bytes long, without the checksum.
      for (uint16_t i = 0; i < 124; ++i) {
        ASSERT_EQ(PeekRam(machine, static_cast<uint16_t>(program + i)), static_cast<uint8_t>(loader[24 + i]))
            << where << " program byte " << i;
      }
      // The variables area begins right behind the program. With no variables it holds only the
      // end marker $80.
      EXPECT_EQ(PeekWord(machine, 0x5C4B), program + 124) << where << ": VARS";
      EXPECT_EQ(PeekRam(machine, static_cast<uint16_t>(program + 124)), 0x80) << where;
      EXPECT_EQ(PeekRam(machine, PeekWord(machine, 0x5C5D)), 0x0D) << where << ": CH_ADD";
      // The loader's last line is number 60, stored as $00 $3C in the program.
      EXPECT_EQ(PeekWord(machine, 0x5C45), 60) << where << ": PPC";
      // BORDER 0: PAPER 7: INK 0: CLS.
      EXPECT_EQ(PeekRam(machine, 0x5800), 0x38) << where;
      // The last attribute cell lies in the lower screen, which takes its paper from the border:
      // black paper with contrasting white ink gives 0 * 8 + 7 = $07.
      EXPECT_EQ(PeekRam(machine, 0x5AFF), 0x07) << where;
      EXPECT_EQ(PeekRam(machine, 0x4000), 0x00) << where;
      EXPECT_EQ(machine.cpu.pc, org) << where;
    }
  }
}

TEST(SnapshotImageTest, RefusalsUseTheTapesWordsAndWriteNothing) {
  struct RefusalCase {
    TimingModel model;
    const char* org;
    const char* reason;
  };
  // The first three addresses are below 32768, and 32767 is the last one before that limit. The
  // Pentagon case lies high in memory and is refused for another reason.
  const RefusalCase cases[] = {
      {TimingModel::Spectrum48K, "30000", "contended memory"},
      {TimingModel::Spectrum128K, "24000", "contended memory"},
      {TimingModel::Spectrum2A, "32767", "contended memory"},
      {TimingModel::Pentagon, "65000", "interrupt table"},
  };
  for (const RefusalCase& c : cases) {
    for (const SnapshotFormat format : kFormats) {
      // A new folder for each case keeps the entry count below exact.
      ScratchFolder folder;
      const std::string where = std::string(c.org) + " ." + SnapshotExtension(format);
      const std::string path = folder.File(std::string("old.") + SnapshotExtension(format));
      // An old file stands at the target so that a refusal which truncated or replaced it would be
      // seen.
      WriteBytes(path, Bytes("old snapshot"));
      const ListingOptions options = Options(c.model, c.org);
      const ExportResult tape = ExportDesignImage(StillDesign(Picture(0), Picture(3), options), folder.File("x.tap"));
      const ExportResult snap = ExportDesignSnapshot(StillDesign(Picture(0), Picture(3), options), path, format);
      EXPECT_NE(snap.outcome.error.find(c.reason), std::string::npos) << where << ": " << snap.outcome.error;
      // Comparing the whole text holds both exports to one wording; the search above only shows
      // that the expected reason is in it.
      EXPECT_EQ(snap.outcome.error, tape.outcome.error) << where;
      EXPECT_EQ(ReadBytes(path), Bytes("old snapshot")) << where;
      // Only the old snapshot may remain: the refused tape must not have created x.tap, and no
      // temporary file may be left.
      EXPECT_EQ(folder.Entries().size(), 1u) << where;
    }
  }
}

TEST(SnapshotImageTest, A128KSnaAndTheSamAreRefusedWithTheWayThatWorks) {
  ScratchFolder folder;
  const ExportResult sna =
      ExportDesignSnapshot(StillDesign(Picture(0), Picture(1), Options(TimingModel::Spectrum128K)), folder.File("a.sna"), SnapshotFormat::Sna);
  EXPECT_NE(sna.outcome.error.find("Pentagon"), std::string::npos) << sna.outcome.error;
  EXPECT_NE(sna.outcome.error.find(".z80 or .szx"), std::string::npos) << sna.outcome.error;
  EXPECT_NE(sna.outcome.error.find("No file was written."), std::string::npos) << sna.outcome.error;
  const ExportResult sna2A =
      ExportDesignSnapshot(StillDesign(Picture(0), Picture(1), Options(TimingModel::Spectrum2A)), folder.File("b.sna"),
                           SnapshotFormat::Sna);
  EXPECT_NE(sna2A.outcome.error.find("cannot name the +2A: emulators open a 128K .sna as a Pentagon"),
            std::string::npos)
      << sna2A.outcome.error;
  EXPECT_NE(sna2A.outcome.error.find(".z80 or .szx"), std::string::npos) << sna2A.outcome.error;
  const ExportResult sam =
      ExportDesignSnapshot(StillDesign(Picture(0), Picture(1), Options(TimingModel::SamCoupe)), folder.File("a.z80"), SnapshotFormat::Z80);
  EXPECT_NE(sam.outcome.error.find("disk image"), std::string::npos) << sam.outcome.error;
  // Checked once after the three refusals, as they share the folder and none of them may write to
  // it.
  EXPECT_TRUE(folder.Entries().empty());
}

// Whether a machine makes a snapshot, and which machine the file names,
// come from its entry: a machine like the 48K that no snapshot format names
// is refused, and one named as a 128K gets the 128K's type and .sna refusal.
TEST(SnapshotImageTest, TheMachineEntryNamesTheSnapshotsMachine) {
  ScratchFolder folder;
  MachineDescription unnamed = machinetest::FakeMachine();
  unnamed.snapshot = SnapshotMachine::None;
  {
    // The inner braces end this entry's life before the second one, made from the same fake
    // machine, takes its place.
    ScopedMachineEntry entry(unnamed);
    const ExportResult refused =
        ExportDesignSnapshot(StillDesign(Picture(0), Picture(1), Options(unnamed.model)), folder.File("a.z80"), SnapshotFormat::Z80);
    EXPECT_NE(refused.outcome.error.find("not a snapshot"), std::string::npos) << refused.outcome.error;
    EXPECT_TRUE(folder.Entries().empty());
  }
  MachineDescription as128K = machinetest::FakeMachine();
  as128K.snapshot = SnapshotMachine::Spectrum128K;
  ScopedMachineEntry entry(as128K);
  const ExportResult sna =
      ExportDesignSnapshot(StillDesign(Picture(0), Picture(1), Options(as128K.model)), folder.File("a.sna"), SnapshotFormat::Sna);
  EXPECT_NE(sna.outcome.error.find(".z80 or .szx"), std::string::npos) << sna.outcome.error;
  const std::string path = folder.File("a.z80");
  // The entry that was just refused as .sna must succeed as .z80, so the refusal depends on the
  // format and not on the machine alone.
  ASSERT_TRUE(ExportDesignSnapshot(StillDesign(Picture(0), Picture(1), Options(as128K.model)), path, SnapshotFormat::Z80).outcome.ok());
  const std::vector<uint8_t> bytes = ReadBytes(path);
  std::unique_ptr<libspectrum_snap, decltype(&libspectrum_snap_free)> snap(libspectrum_snap_alloc(),
                                                                          libspectrum_snap_free);
  // Unlike ReadBack, this names the format and passes no file name, so libspectrum has to parse
  // the bytes as .z80 and cannot settle on another format.
  ASSERT_EQ(libspectrum_snap_read(snap.get(), bytes.data(), bytes.size(), LIBSPECTRUM_ID_SNAPSHOT_Z80, nullptr),
            LIBSPECTRUM_ERROR_NONE);
  EXPECT_EQ(libspectrum_snap_machine(snap.get()), LIBSPECTRUM_MACHINE_128);
}

TEST(SnapshotImageTest, TheExtensionNamesTheFormat) {
  // Only the text after the last dot of the file name counts, in any case. So a.z80.bak is no
  // snapshot, the dot in dir.sna/file belongs to the folder, and z80 without a dot is a plain
  // name.
  const std::pair<const char*, std::optional<SnapshotFormat>> cases[] = {
      {"a.z80", SnapshotFormat::Z80},      {"dir/A.SNA", SnapshotFormat::Sna}, {"x.y.Szx", SnapshotFormat::Szx},
      {"a.tap", std::nullopt},             {"z80", std::nullopt},              {"dir.sna/file", std::nullopt},
      {"a.z80.bak", std::nullopt},         {"a.", std::nullopt},
  };
  for (const auto& [path, format] : cases) EXPECT_EQ(SnapshotFormatForPath(path), format) << path;
}

}  // namespace
}  // namespace qf
