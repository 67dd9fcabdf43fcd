#pragma once
// The TV frame a design paints: every scan line the television shows, as
// each machine's entry and the TV Preview place it. 48 border lines above the
// paper, the paper's 192 lines with a border on each side, 48 lines below.
// Each line is a row of cells like a strip's. The two strips are its bands
// of 24 lines right above and right below the paper.

#include "BorderImage.h"

namespace qf {

inline constexpr int kFrameLines = 288;
inline constexpr int kPaperFirstLine = 48;
inline constexpr int kPaperLines = 192;
inline constexpr int kPaperEndLine = kPaperFirstLine + kPaperLines;  // 240

// The first line of a strip's band: 24 for the top strip, 240 for the bottom one.
constexpr int StripFirstLine(Strip strip) { return strip == Strip::Top ? kPaperFirstLine - kRows : kPaperEndLine; }

// Whether a frame line lies beside the paper, where only the side borders show.
constexpr bool BesidePaper(int line) { return line >= kPaperFirstLine && line < kPaperEndLine; }

}  // namespace qf
