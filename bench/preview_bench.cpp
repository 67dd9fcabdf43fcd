// The emulated preview: one edit's worth of work (generate, assemble, run
// the routine from its entry through one whole frame, render), and the
// emulation alone, with emulated T-states per second against the real
// machine's clock (3.5 MHz Spectrum, 6 MHz SAM Coupé).

#include <benchmark/benchmark.h>

#include <vector>

#include "Assemb.h"
#include "Listing.h"
#include "Preview.h"

namespace {

// Four benchmarks pair two routines with two machines: the SAM Coupé with both pictures filled
// with spacers, and the 48K Spectrum with default-constructed ones. Each passes its pictures and
// timing model to EditToFrame or EmulateOnly, which generate a listing, turn it into bytes with
// Assemble, wrap those with Input and run them. The two differ in what sits inside the timed loop.
// Both keep the T-state count of the last run and hand it to Report once the loop has ended.
qf::BorderImage Filled(uint8_t value) {
  qf::BorderImage image;
  image.Fill(value);
  return image;
}

// Loads the instruction table afresh on each call, so EditToFrame's timings include that load. The
// sink drops the assembler's messages, and a negative result becomes empty code, so a failed
// assembly shows here only as an empty vector.
std::vector<uint8_t> Assemble(const qf::Listing& listing) {
  qf::assembler::InstructionTable table;
  qf::assembler::LoadInstructionTable(table);
  qf::assembler::LabelTable labels;
  const qf::assembler::MessageSink sink = [](const std::string&) {};
  std::vector<uint8_t> code(qf::assembler::kCodeBufferSize, 0);
  const int32_t n = qf::assembler::AssembleListing(listing, code, 0, table, labels, sink);
  code.resize(static_cast<size_t>(n < 0 ? 0 : n));
  return code;
}

qf::preview::PreviewInput Input(const std::vector<uint8_t>& code, qf::TimingModel timing) {
  qf::preview::PreviewInput input;
  input.code = code;
  input.timing = timing;
  input.frames = 1;  // the entry frame and one whole frame of the effect
  return input;
}

// Scales one run's T-states by the iteration count, which holds because each iteration runs the
// same input. kIsRate then divides by the elapsed time. At 6 MHz, a run of 240,000 T-states stands
// for 40 ms of machine time, so iterations of 1 ms give an x_real_time of 40.
void Report(benchmark::State& state, qf::TimingModel timing, int64_t tStates) {
  const double clock = qf::preview::TimingFor(timing).clockHz;
  state.counters["Tstates_per_s"] =
      benchmark::Counter(static_cast<double>(tStates) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["x_real_time"] = benchmark::Counter(
      static_cast<double>(tStates) * static_cast<double>(state.iterations()) / clock, benchmark::Counter::kIsRate);
}

void EditToFrame(benchmark::State& state, qf::TimingModel timing, const qf::BorderImage& top,
                 const qf::BorderImage& bottom) {
  qf::ListingOptions options;
  options.Timing = timing;
  int64_t tStates = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> code = Assemble(qf::GenerateListing(top, bottom, options));
    const qf::preview::PreviewResult result = qf::preview::RunFrames(Input(code, timing));
    tStates = result.tStatesRun;
    benchmark::DoNotOptimize(result.frame.pixels.data());
  }
  Report(state, timing, tStates);
}

void EmulateOnly(benchmark::State& state, qf::TimingModel timing, const qf::BorderImage& top,
                 const qf::BorderImage& bottom) {
  qf::ListingOptions options;
  options.Timing = timing;
  // Built before the loop, so generating and assembling stay out of the measured time.
  const std::vector<uint8_t> code = Assemble(qf::GenerateListing(top, bottom, options));
  int64_t tStates = 0;
  for (auto _ : state) {
    const qf::preview::PreviewResult result = qf::preview::RunFrames(Input(code, timing));
    tStates = result.tStatesRun;
    // Uses the pixels, so the compiler cannot drop the rendering as dead work.
    benchmark::DoNotOptimize(result.frame.pixels.data());
  }
  Report(state, timing, tStates);
}

const qf::BorderImage kEmpty;
const qf::BorderImage kSpacers = Filled(qf::SpacerCode);

void BM_EditToFrameSamSpacersBoth(benchmark::State& state) {
  EditToFrame(state, qf::TimingModel::SamCoupe, kSpacers, kSpacers);
}
void BM_EditToFrame48KDefault(benchmark::State& state) {
  EditToFrame(state, qf::TimingModel::Spectrum48K, kEmpty, kEmpty);
}
void BM_EmulateSamSpacersBoth(benchmark::State& state) {
  EmulateOnly(state, qf::TimingModel::SamCoupe, kSpacers, kSpacers);
}
void BM_Emulate48KDefault(benchmark::State& state) {
  EmulateOnly(state, qf::TimingModel::Spectrum48K, kEmpty, kEmpty);
}

}  // namespace

BENCHMARK(BM_EditToFrameSamSpacersBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditToFrame48KDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmulateSamSpacersBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Emulate48KDefault)->Unit(benchmark::kMillisecond);
