#pragma once
// Design files (.qfd): a whole design as JSON text a person can read, diff
// and keep in version control. Each picture row is a text of 48 symbols,
// "0" to "5" for a colour cell naming its slot and "." for a spacer; a row
// holding any other byte (a border file may bring one) is written as 48
// numbers instead, so nothing is lost. A palette slot without a colour is
// null. The machine is named by its command-line name.
//
//   {"format": "Quillframe 3000 design", "version": 1, "model": "48k",
//    "org": "40000", "exitOnKeypress": true,
//    "frames": [{"hold": 1, "palette": [0, 1, 2, 3, 4, 5],
//                "top": ["000...", ...24 rows], "bottom": [...]}]}
//
// Version 2 adds the lines around the strips to a frame that paints them:
// "above" (the 24 lines above the top strip), "beside" (the paper's 192
// lines, whose cells show left and right of it) and "below" (the 24 lines
// below the bottom strip); a frame without them leaves them Background. A
// design that paints only the strips is still written as version 1, so
// builds that know only the strips open it.

#include <string>
#include <string_view>

#include "Design.h"
#include "MarrowUtils.h"

namespace qf {

inline constexpr std::string_view kDesignFormatName = "Quillframe 3000 design";
// The newest version this program writes and reads.
inline constexpr int kDesignFileVersion = 2;
// A design of the most frames with every line of every frame written as
// numbers stays below this (some 145 MB): a longer file is refused unread.
inline constexpr uint64_t kMaxDesignFileBytes = 160ull << 20;
inline constexpr std::string_view kDesignExtension = ".qfd";

// The file's text for a design.
std::string DesignText(const Design& design);

// Reads a design's text. A damaged text, or one written by a newer version,
// is refused with what is wrong, and `design` is left as it was.
Outcome ParseDesignText(std::string_view text, Design& design);

// Reads a design file; the refusal names the file. Nothing changes unless
// the whole file was read and understood.
Outcome LoadDesignFile(const std::string& path, Design& design);

// Writes the design; the target is replaced only when every byte is written.
Outcome SaveDesignFile(const std::string& path, const Design& design);

}  // namespace qf
