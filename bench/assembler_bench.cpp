// Assembly speed on the largest routine the generators make: the SAM Coupe
// listing with both pictures full of spacer cells, which gives the most
// lines. Reports lines per second.

#include <benchmark/benchmark.h>

#include <vector>

#include "Assemb.h"
#include "BorderImage.h"
#include "Listing.h"

namespace {

// Writes the spacer into each cell of both pictures in one pass, so no row keeps a colour cell.
// Apart from the timing, the options stay at their defaults.
qf::Listing LargestListing() {
  qf::BorderImage top;
  qf::BorderImage bottom;
  for (int row = 0; row < qf::kRows; ++row) {
    for (int column = 0; column < qf::kColumns; ++column) {
      top.SetCell(column, row, qf::SpacerCode);
      bottom.SetCell(column, row, qf::SpacerCode);
    }
  }
  qf::ListingOptions options;
  options.Timing = qf::TimingModel::SamCoupe;
  return qf::GenerateListing(top, bottom, options);
}

// Times assembly alone: the listing, the instruction table and the code buffer are made once
// before the loop, and the same label table goes into each pass.
void BM_AssembleLargestListing(benchmark::State& state) {
  const qf::Listing listing = LargestListing();
  qf::assembler::InstructionTable table;
  qf::assembler::LoadInstructionTable(table);
  qf::assembler::LabelTable labels;
  std::vector<uint8_t> code(qf::assembler::kCodeBufferSize);
  // Messages are thrown away, so a failed assembly shows only in the length checked after the
  // loop.
  const qf::assembler::MessageSink sink = [](const std::string&) {};
  int32_t length = 0;
  for (auto _ : state) {
    length = qf::assembler::AssembleListing(listing, code, 0, table, labels, sink);
    benchmark::DoNotOptimize(code.data());
  }
  if (length <= 0) state.SkipWithError("the listing did not assemble");
  // Items are source lines, so the reported items per second are lines per second. A listing of
  // 1,000 lines run 50 times would count as 50,000.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(listing.size()));
  state.counters["lines"] = static_cast<double>(listing.size());
  state.counters["bytes"] = length;
}
BENCHMARK(BM_AssembleLargestListing)->Unit(benchmark::kMicrosecond);

// What an export pays: table load plus assembly.
void BM_LoadTableAndAssemble(benchmark::State& state) {
  const qf::Listing listing = LargestListing();
  qf::assembler::LabelTable labels;
  std::vector<uint8_t> code(qf::assembler::kCodeBufferSize);
  const qf::assembler::MessageSink sink = [](const std::string&) {};
  for (auto _ : state) {
    // Made anew in each pass, so loading starts from an empty table as in a separate export. Its
    // destruction is timed too.
    qf::assembler::InstructionTable table;
    qf::assembler::LoadInstructionTable(table);
    benchmark::DoNotOptimize(qf::assembler::AssembleListing(listing, code, 0, table, labels, sink));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(listing.size()));
}
BENCHMARK(BM_LoadTableAndAssemble)->Unit(benchmark::kMicrosecond);

}  // namespace
