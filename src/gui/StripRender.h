#pragma once
// Drawing a border picture: the display colours of the Spectrum and the
// 360 x 24 image of one strip (eight image pixels per unit, one line per row).

#include <QImage>
#include <QRgb>

#include "BorderImage.h"
#include "Palette.h"

namespace qf::gui {

inline constexpr int kStripImageWidth = 360;   // 45 units of 8 pixels
inline constexpr int kStripImageHeight = 24;   // one line per row
inline constexpr int kStripViewWidth = 720;    // each image pixel becomes 2 x 2
inline constexpr int kStripViewHeight = 48;
inline constexpr int kViewPixelsPerUnit = 16;
inline constexpr int kViewPixelsPerRow = 2;

// The display colour of a Spectrum colour 0 to 7; anything else is black.
QRgb SpectrumColourToRGB(int colour);

// Builds the strip image. The colour of the last colour cell is carried
// into the spacers that follow it, across rows too; pixels that no cell
// covers (only rows holding foreign cell values leave any) stay black.
QImage RenderStrip(const BorderImage& picture, const PaletteColours& palette);
// The same for a picture of any number of rows (a whole frame's 288 lines):
// an image as wide, one line per row.
QImage RenderRows(const BorderImage& picture, const PaletteColours& palette);

}  // namespace qf::gui
