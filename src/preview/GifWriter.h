#pragma once
// An animation of preview frames as a looping GIF (giflib does the LZW):
// one colour table of the colours the frames use, each frame pixel drawn as
// a scale x scale block, each frame shown for its own time.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "MarrowUtils.h"
#include "Preview.h"

namespace qf::preview {

// A GIF holds at most this many colours; a machine's border and paper use far fewer.
inline constexpr int kMaxGifColours = 256;
// The longest loop written as a GIF: ten seconds of TV frames. Every frame
// is held in memory until the file is encoded (some 400 KB each), and a
// design's loop may run to minutes.
inline constexpr int kMaxGifFrames = 500;

// How long each of `count` TV frames stays on screen, in the hundredths of
// a second a GIF counts in, on a machine whose frame is `frameLength`
// T-states at `clockHz`. A frame lasts about 1.997 hundredths on a 48K, so
// each delay is the step between the rounded times at which the frames
// start: the loop keeps the machine's pace however long it is.
std::vector<int> GifDelays(size_t count, int64_t frameLength, int64_t clockHz);

// The GIF bytes: every frame (all of one size) with its delay, looping for
// ever. Empty when there is nothing to encode, the frames differ in size,
// they hold more than kMaxGifColours colours, or giflib fails.
std::vector<uint8_t> EncodeGif(std::span<const Frame* const> frames, std::span<const int> delays, int scale);

// Writes the GIF; the target is replaced only when every byte is written.
Outcome WriteGif(const std::string& path, std::span<const Frame* const> frames, std::span<const int> delays,
                 int scale);

}  // namespace qf::preview
