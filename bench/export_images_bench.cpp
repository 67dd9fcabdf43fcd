// In-process cost of the export flows for the largest routines (generate, load the
// instruction table, assemble, write) and of the image writers alone.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DiskImage.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "TapeImage.h"

namespace {

// Colour cells alternating with single spacers: an out and a nop per cell.
qf::BorderImage AlternatingPicture() {
  // Odd columns are spacers, even ones colours. Halving the column moves the colour on by one from
  // one colour cell to the next: row 0 has 0, 1, 2 in columns 0, 2, 4, and column 4 of row 5 gives
  // (2 + 5) % 6 = 1. Without the halving a row would use only three of the six values.
  qf::BorderImage image;
  for (int column = 0; column < qf::kColumns; ++column) {
    for (int row = 0; row < qf::kRows; ++row) {
      image.SetCell(column, row, column % 2 ? qf::SpacerCode : static_cast<uint8_t>((column / 2 + row) % 6));
    }
  }
  return image;
}

// All spacers: a nop per unit in every row.
qf::BorderImage SpacerPicture() {
  qf::BorderImage image;
  image.Fill(qf::SpacerCode);
  return image;
}

// The process id in the name keeps two benchmark runs at the same time off each other's files.
std::string ScratchPath(const char* name) {
  return std::string("/tmp/qf-export-bench-") + std::to_string(getpid()) + "-" + name;
}

void BM_ExportTapeFullPictures(benchmark::State& state) {
  const qf::BorderImage top = AlternatingPicture(), bottom = SpacerPicture();
  qf::ListingOptions options;
  // The argument is a timing model cast to int by the registration below, so the cast back here
  // must stay in step with that list.
  options.Timing = static_cast<qf::TimingModel>(state.range(0));
  const std::string path = ScratchPath("full.tap");
  for (auto _ : state) {
    // The design is built inside the loop, so its cost counts towards the export. Each pass is
    // given the same path, which is why one unlink after the loop is enough.
    const qf::ExportResult result = qf::ExportDesignImage(qf::StillDesign(top, bottom, options), path);
    if (!result.outcome.ok()) state.SkipWithError(result.outcome.error.c_str());
  }
  unlink(path.c_str());
}
BENCHMARK(BM_ExportTapeFullPictures)
    ->Arg(static_cast<int>(qf::TimingModel::Spectrum48K))
    ->Arg(static_cast<int>(qf::TimingModel::Spectrum128K))
    ->Arg(static_cast<int>(qf::TimingModel::Pentagon))
    ->Unit(benchmark::kMillisecond);

// The same two pictures as the tape benchmark, with the SAM timing fixed instead of taken from an
// argument.
void BM_SaveSamDiskFullPictures(benchmark::State& state) {
  const qf::BorderImage top = AlternatingPicture(), bottom = SpacerPicture();
  qf::ListingOptions options;
  options.Timing = qf::TimingModel::SamCoupe;
  const std::string path = ScratchPath("full.dsk");
  for (auto _ : state) {
    const qf::ExportResult result = qf::ExportDesignImage(qf::StillDesign(top, bottom, options), path);
    if (!result.outcome.ok()) state.SkipWithError(result.outcome.error.c_str());
  }
  unlink(path.c_str());
}
BENCHMARK(BM_SaveSamDiskFullPictures)->Unit(benchmark::kMillisecond);

// The disk writer alone, for the longest code the file can hold.
void BM_WriteDiskImageFile(benchmark::State& state) {
  const std::vector<uint8_t> code(qf::kMaxDiskCodeLength, 0xD3);
  const std::string path = ScratchPath("max.dsk");
  for (auto _ : state) {
    const qf::Outcome written = qf::WriteDiskImageFile(path, code, 40000);
    if (!written.ok()) state.SkipWithError(written.error.c_str());
  }
  // Counts the size of the whole disk image, not of the code in it, so the rate is that of image
  // bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(qf::kDiskImageSize));
  unlink(path.c_str());
}
BENCHMARK(BM_WriteDiskImageFile)->Unit(benchmark::kMillisecond);

void BM_BuildTapeBlocks(benchmark::State& state) {
  const std::vector<uint8_t> code(2000, 0xD3);
  for (auto _ : state) {
    std::string image = qf::BuildTapeLoader(40000);
    // The header states the length of the very vector that the data block is built from, so the
    // two agree. The blocks are joined in memory and no file is written.
    image += qf::BuildTapeCodeHeader(static_cast<int32_t>(code.size()), qf::kTapeFileName, 40000);
    image += qf::BuildTapeCodeData(code);
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_BuildTapeBlocks);

}  // namespace
