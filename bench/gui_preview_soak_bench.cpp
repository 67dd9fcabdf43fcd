// The TV Preview playing a 16-frame design in real time for a long while
// (10 minutes unless QF_SOAK_SECONDS says otherwise), its resident memory
// read from /proc at the start, every minute and at the end: playing must
// hold no more memory the longer it runs. Counters: rss_start_kB,
// rss_end_kB, rss_peak_kB (over the minutes), tv_frames (TV frames shown
// after the start; 50 a second when it keeps pace).

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>

#include "BenchDialogs.h"
#include "BenchPictures.h"
#include "BorderDocument.h"
#include "PreviewWindow.h"

namespace {

long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
  }
  return -1;
}

// Sixteen frames held 3 TV frames each: eight pairs of pictures (as many as
// fit the 48K's memory from Org 40000 with room to spare), each twice, the
// second time with its palette turned, as a colour cycle does.
void MakeDesign(qf::BorderDocument& document) {
  for (int frame = 0; frame < 16; ++frame) {
    if (frame > 0) document.AddFrame();
    qf::BorderImage top = qf::bench::BusyPicture();
    for (int row = 0; row < qf::kRows; ++row) top.SetCell(frame % 8, row, static_cast<uint8_t>(1 + frame % 8 % 5));
    document.ReplacePicture(qf::Strip::Top, top);
    document.ReplacePicture(qf::Strip::Bottom, qf::bench::BusyPicture());
    if (frame >= 8) document.SetPaletteSlot(1, frame % 8);
    document.SetHold(frame, 3);
  }
}

void BM_PreviewPlaysASixteenFrameDesign(benchmark::State& state) {
  const int seconds = qEnvironmentVariableIsSet("QF_SOAK_SECONDS") ? qEnvironmentVariableIntValue("QF_SOAK_SECONDS") : 600;
  for (auto _ : state) {
    qf::BorderDocument document;
    MakeDesign(document);
    qf::bench::NoDialogs dialogs;
    qf::gui::PreviewWindow preview(document, dialogs);
    preview.show();
    QApplication::processEvents();
    if (preview.LoopLength() != 48 || !preview.Shown().outcome.ok()) {
      state.SkipWithError(("the design does not play a loop of 48 TV frames: " + preview.Shown().outcome.error).c_str());
      break;
    }
    preview.SetPlaying(true);
    // A tenth of the run (a minute at most) of playing first: what is made
    // once (the fonts, the first paints' buffers) counts as the start, not as growth.
    QEventLoop settle;
    QTimer::singleShot(std::min(seconds * 100, 60000), &settle, &QEventLoop::quit);
    settle.exec();
    const long start = ResidentKilobytes();
    long peak = start;
    // The TV frames shown, counted as the frame named under the picture moves on.
    long shown = 0;
    int last = preview.TvFrame();
    QTimer count;
    count.setInterval(5);
    QObject::connect(&count, &QTimer::timeout, [&] {
      const int now = preview.TvFrame();
      shown += (now - last + preview.LoopLength()) % preview.LoopLength();
      last = now;
    });
    count.start();
    QTimer minute;
    minute.setInterval(60000);
    int minutes = 0;
    QObject::connect(&minute, &QTimer::timeout, [&] {
      const long now = ResidentKilobytes();
      peak = std::max(peak, now);
      std::fprintf(stderr, "minute %d: resident %ld kB, playing %s, TV frame %d\n", ++minutes, now,
                   preview.Playing() ? "yes" : "no", preview.TvFrame());
    });
    minute.start();
    QEventLoop play;
    QTimer::singleShot(seconds * 1000, &play, &QEventLoop::quit);
    play.exec();
    const long end = ResidentKilobytes();
    if (!preview.Playing()) state.SkipWithError("the preview stopped playing");
    state.counters["rss_start_kB"] = static_cast<double>(start);
    state.counters["rss_end_kB"] = static_cast<double>(end);
    state.counters["rss_peak_kB"] = static_cast<double>(std::max(peak, end));
    state.counters["tv_frames"] = static_cast<double>(shown);
  }
}
BENCHMARK(BM_PreviewPlaysASixteenFrameDesign)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
