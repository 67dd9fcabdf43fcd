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
// The most design frames a GIF is made from: one TV frame of each is
// emulated and held in memory (some 400 KB) until the file is encoded.
inline constexpr int kMaxGifFrames = 500;

// Browsers and viewers show a frame held for less than 2 hundredths of a
// second for a tenth of a second instead: a hitch in the loop.
inline constexpr int kShortestGifDelay = 2;
// A GIF frame's delay is a 16-bit count of hundredths.
inline constexpr int kLongestGifDelay = 65535;

// How long each of `count` TV frames stays on screen, in the hundredths of
// a second a GIF counts in, on a machine whose frame is `frameLength`
// T-states at `clockHz`. Each delay is the step between the rounded times
// at which the frames start, so a slower machine (the Pentagon's 48.8
// frames a second) keeps its pace however long the loop; no delay is
// shorter than kShortestGifDelay, so a machine a little faster than 50
// frames a second (the 48K's 50.08) plays at 50.
std::vector<int> GifDelays(size_t count, int64_t frameLength, int64_t clockHz);

// Folds each frame drawn exactly as the one before it into that one, its
// delay added: a frame held on the TV is one GIF frame shown for the hold,
// or as many as keep each delay within kLongestGifDelay.
void MergeRepeatedFrames(std::vector<const Frame*>& frames, std::vector<int>& delays);

// The GIF bytes: every frame (all of one size) with its delay, looping for
// ever. Empty when there is nothing to encode, the frames differ in size,
// they hold more than kMaxGifColours colours, a delay is outside 0 to
// kLongestGifDelay, or giflib fails.
std::vector<uint8_t> EncodeGif(std::span<const Frame* const> frames, std::span<const int> delays, int scale);

// Writes the GIF; the target is replaced only when every byte is written.
Outcome WriteGif(const std::string& path, std::span<const Frame* const> frames, std::span<const int> delays,
                 int scale);

}  // namespace qf::preview
