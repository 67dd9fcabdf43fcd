#pragma once
// Border files (.bdr): six palette bytes, then the picture's cells in storage
// order. 1158 bytes is the full form and the only one written; 390 bytes is
// the short form (columns 0 to 15), accepted on load.

#include <string>

#include "BorderImage.h"
#include "MarrowUtils.h"
#include "Palette.h"

namespace qf {

inline constexpr int kBorderFileSize = 1158;
inline constexpr int kShortBorderFileSize = 390;
inline constexpr const char* kWrongFileSizeMessage = "Invalid border file. Wrong file size.";

// Reads the whole file first; only when it was read completely are the
// picture cleared and filled and the palette replaced (bytes above 7 become
// kNoColour). A refused size or a read failure changes nothing. The caller
// merges the spacer runs of the top picture afterwards. A file that cannot
// be opened (missing, a folder, no permission) fails with the system's
// reason naming the file; one that opens but has neither accepted size
// fails with kWrongFileSizeMessage followed by the accepted sizes and its own.
Outcome LoadBorderFile(const std::string& path, BorderImage& picture, PaletteColours& palette);

// Writes the 1158-byte form; a slot without a colour is written as 255.
// The target is replaced only when every byte is written.
Outcome SaveBorderFile(const std::string& path, const BorderImage& picture, const PaletteColours& palette);

}  // namespace qf
