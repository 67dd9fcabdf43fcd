#pragma once
// The palette binds the six slots (Background, Colour 1 to Colour 5) to
// Spectrum colours 0 to 7. A slot left without a colour (only after a border
// file brought a byte above 7) holds kNoColour.

#include <array>
#include <optional>
#include <string_view>

namespace qf {

using PaletteColours = std::array<int, 6>;

inline constexpr int kNoColour = -1;
inline constexpr PaletteColours kDefaultPalette = {0, 1, 2, 3, 4, 5};

inline constexpr std::array<std::string_view, 8> kSpectrumColourNames = {
    "Black", "Blue", "Red", "Magenta", "Green", "Cyan", "Yellow", "White"};
inline constexpr std::array<std::string_view, 6> kSlotNames = {
    "Background", "Colour 1", "Colour 2", "Colour 3", "Colour 4", "Colour 5"};

// The first slot that holds no Spectrum colour, if any.
inline std::optional<size_t> SlotWithoutColour(const PaletteColours& palette) {
  for (size_t slot = 0; slot < palette.size(); ++slot) {
    if (palette[slot] < 0 || palette[slot] > 7) return slot;
  }
  return std::nullopt;
}

}  // namespace qf
