#include "StripRender.h"

#include <algorithm>
#include <array>

namespace qf::gui {
namespace {

constexpr int kColourCellPixels = 24;
constexpr int kSpacerPixels = 8;

void FillSpan(QRgb* line, int from, int count, QRgb colour) {
  const int to = std::min(from + count, kStripImageWidth);
  if (from < to) std::fill(line + from, line + to, colour);
}

}  // namespace

QRgb SpectrumColourToRGB(int colour) {
  static constexpr std::array<QRgb, 8> kColours = {
      qRgb(0, 0, 0),   qRgb(0, 0, 255),   qRgb(255, 0, 0),   qRgb(255, 0, 255),
      qRgb(0, 255, 0), qRgb(0, 255, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
  if (colour < 0 || colour >= static_cast<int>(kColours.size())) return qRgb(0, 0, 0);
  return kColours[static_cast<size_t>(colour)];
}

QImage RenderStrip(const BorderImage& picture, const PaletteColours& palette) { return RenderRows(picture, palette); }

QImage RenderRows(const BorderImage& picture, const PaletteColours& palette) {
  QImage image(kStripImageWidth, picture.Rows(), QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 0));
  std::array<QRgb, kSlotCount> slotColours{};
  for (int slot = 0; slot < kSlotCount; ++slot) slotColours[slot] = SpectrumColourToRGB(palette[slot]);

  // Not reset between rows: a spacer at the start of a row shows the colour
  // of the last colour cell taken in an earlier row.
  QRgb current = slotColours[0];
  for (int row = 0; row < picture.Rows(); ++row) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    int x = 0;
    for (int column = 0; column < kColumns && x <= kStripImageWidth; ++column) {
      const uint8_t value = picture.Cell(column, row);
      if (value < kSlotCount) {
        current = slotColours[value];
        FillSpan(line, x, kColourCellPixels, current);
        x += kColourCellPixels;
      } else if (value == SpacerCode) {
        FillSpan(line, x, kSpacerPixels, current);
        x += kSpacerPixels;
      }
    }
  }
  return image;
}

}  // namespace qf::gui
