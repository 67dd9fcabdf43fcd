// The instruction table is reloaded on every export, and both assembler
// passes look up rows by operator for every source line.

#include <benchmark/benchmark.h>

#include "Assemb.h"

namespace {

void BM_LoadInstructionTable(benchmark::State& state) {
  qf::assembler::InstructionTable table;
  for (auto _ : state) {
    qf::assembler::LoadInstructionTable(table);
    benchmark::DoNotOptimize(table.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(qf::assembler::EmbeddedInstructionTableText().size()));
}
BENCHMARK(BM_LoadInstructionTable)->Unit(benchmark::kMicrosecond);

// LD has the most rows of any operator, so its last key is the slowest find.
void BM_FindInstructionLastLdRow(benchmark::State& state) {
  qf::assembler::InstructionTable table;
  qf::assembler::LoadInstructionTable(table);
  for (auto _ : state) benchmark::DoNotOptimize(qf::assembler::FindInstruction(table, "ld", "(iy?),*"));
  state.counters["ld_rows"] = double(table.RowsFor("LD").size());
}
BENCHMARK(BM_FindInstructionLastLdRow);

}  // namespace
