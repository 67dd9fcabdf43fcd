// Cost of operand evaluation: one mixed expression against a table of
// labels, the label lookup alone as the table grows, and a long DEFB list.
// Every export evaluates a few thousand operands, so these should stay in
// the microsecond range.

#include <benchmark/benchmark.h>

#include <string>

#include "Assemb.h"
#include "AsmUtils.h"

namespace {

using namespace qf::assembler;

LabelTable TableOf(int64_t count) {
  LabelTable labels;
  for (int64_t i = 1; i <= count; ++i) labels.Append("Label" + std::to_string(i), static_cast<int32_t>(i));
  return labels;
}

void BM_EvaluateMixedExpression(benchmark::State& state) {
  const LabelTable labels = TableOf(state.range(0));
  const std::string expression = "Label7+$1F*2-%1010/3<<1&0FFFFh|'A'";
  for (auto _ : state) {
    const EvalResult result = EvaluateExpression(labels, true, expression, 40000, 0);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_EvaluateMixedExpression)->Arg(20)->Arg(2000);

void BM_FindLabel(benchmark::State& state) {
  const LabelTable labels = TableOf(state.range(0));
  const std::string last = "Label" + std::to_string(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(labels.Find(last));
}
BENCHMARK(BM_FindLabel)->Arg(20)->Arg(2000)->Arg(200000);

void BM_EncodeLongByteList(benchmark::State& state) {
  InstructionTable table;
  LabelTable labels = TableOf(20);
  const MessageSink sink = [](const std::string&) {};
  const AsmContext context{table, labels, sink, 0};
  std::string list = "\"Quillframe 3000\"";
  for (int i = 0; i < 256; ++i) {
    list += ',';
    list += std::to_string(i);
    list += "+Label3";
  }
  for (auto _ : state) {
    AssemblyLocation location = 40000;
    const ListResult result = EncodeByteList(context, list, kSourceName, 1, location);
    benchmark::DoNotOptimize(result.bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * 257);
}
BENCHMARK(BM_EncodeLongByteList);

}  // namespace
