/*
 * Encodes frames as an endlessly looping GIF in memory and hands the bytes to an atomic file
 * write. One colour table, gathered from all the frames before the encoder opens, serves every
 * frame. Delays are worked out apart from the encoding, and repeated frames can be merged into
 * longer delays first; frames and delays are parallel lists matched by position. An empty byte
 * vector stands for failure.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <map>
#include <memory>

namespace qf::preview {
namespace {

// The colours the frames use, each with its index in the GIF's colour table.
using ColourIndex = std::map<uint32_t, uint8_t>;

// Numbers colours from 0 in order of first appearance. False once there is one colour too many,
// with the index left partly filled.
bool IndexColours(std::span<const Frame* const> frames, ColourIndex& index) {
  for (const Frame* frame : frames) {
    for (const uint32_t rgb : frame->pixels) {
      if (index.count(rgb) != 0) continue;
      if (index.size() == kMaxGifColours) return false;
      index.emplace(rgb, static_cast<uint8_t>(index.size()));
    }
  }
  return true;
}

// giflib's colour tables hold a power of two entries; the unused ones are black.
struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
std::unique_ptr<ColorMapObject, MapDeleter> ColourTable(const ColourIndex& index) {
  // Five colours need 3 bits, so the table gets 8 entries and the last three stay black.
  const int size = 1 << GifBitSize(static_cast<int>(index.size()));
  std::vector<GifColorType> colours(static_cast<size_t>(size), GifColorType{0, 0, 0});
  for (const auto& [rgb, at] : index) {
    // The casts keep the low byte of each shift: 0x123456 gives 0x12, 0x34, 0x56.
    colours[at] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                   static_cast<GifByteType>(rgb)};
  }
  return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(size, colours.data()));
}

// giflib's output callback: UserData is the vector given to EGifOpen, and returning less than
// `length` would count as a failed write.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// The NETSCAPE2.0 block that every browser reads as "loop for ever".
bool PutLoopForever(GifFileType* gif) {
  // Spelt as single characters so that sizeof gives the 11 bytes the block needs, without a
  // closing zero.
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoopCount[] = {1, 0, 0};  // sub-block 1, loop count 0: no end
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kLoopCount, kLoopCount) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const Frame& frame, int delay, int scale, const ColourIndex& index) {
  GraphicsControlBlock control{};
  // Each frame covers the whole screen, so the one before needs no clearing.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) return false;
  const int width = frame.width * scale;
  // No colour table of its own: the frame uses the one in the screen description.
  if (EGifPutImageDesc(gif, 0, 0, width, frame.height * scale, false, nullptr) != GIF_OK) return false;
  std::vector<GifPixelType> line(static_cast<size_t>(width));
  // Neighbouring pixels are mostly of one colour: look up only a change.
  uint32_t lastRgb = frame.At(0, 0);
  // at() would throw on an unknown colour, so `index` must have been built from this frame too.
  GifPixelType lastIndex = index.at(lastRgb);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.At(x, y) != lastRgb) {
        lastRgb = frame.At(x, y);
        lastIndex = index.at(lastRgb);
      }
      // At scale 3, pixel 2 fills places 6 to 8 of the line.
      std::fill_n(line.begin() + x * scale, scale, lastIndex);
    }
    for (int i = 0; i < scale; ++i) {
      if (EGifPutLine(gif, line.data(), width) != GIF_OK) return false;
    }
  }
  return true;
}

bool SameSize(std::span<const Frame* const> frames) {
  return std::all_of(frames.begin(), frames.end(), [&](const Frame* frame) {
    return frame->width == frames.front()->width && frame->height == frames.front()->height;
  });
}

}  // namespace

// Rounds each frame's start rather than its length, so rounding errors do not add up. Frames of
// 2.5 hundredths start at 0, 3, 5, 8 and 10, giving delays 3, 2, 3, 2 if the shortest delay allows
// 2. `clockHz` must be above zero.
std::vector<int> GifDelays(size_t count, int64_t frameLength, int64_t clockHz) {
  // Hundredths of a second from the loop's start to the start of frame n, rounded half up.
  const auto startOf = [&](int64_t n) { return (2 * n * frameLength * 100 + clockHz) / (2 * clockHz); };
  std::vector<int> delays;
  delays.reserve(count);
  int64_t shown = 0;
  for (size_t n = 0; n < count; ++n) {
    // `shown` counts delays as given, so time added by the minimum is taken back from later frames
    // where they have any to spare.
    const int64_t delay = std::max<int64_t>(kShortestGifDelay, startOf(static_cast<int64_t>(n) + 1) - shown);
    delays.push_back(static_cast<int>(delay));
    shown += delay;
  }
  return delays;
}

// Compacts both lists in place: `kept` never passes `n`, so no entry is overwritten before it is
// read. Only neighbours merge, and entries beyond the shorter list are dropped.
void MergeRepeatedFrames(std::vector<const Frame*>& frames, std::vector<int>& delays) {
  size_t kept = 0;
  for (size_t n = 0; n < frames.size() && n < delays.size(); ++n) {
    const bool repeated = kept > 0 && (frames[kept - 1] == frames[n] || (frames[kept - 1]->width == frames[n]->width &&
                                                                          frames[kept - 1]->pixels == frames[n]->pixels));
    // Subtracting from the limit avoids overflowing the sum. A repeat that would pass the limit
    // starts a new entry with the same picture.
    if (repeated && delays[kept - 1] <= kLongestGifDelay - delays[n]) {
      delays[kept - 1] += delays[n];
      continue;
    }
    frames[kept] = frames[n];
    delays[kept] = delays[n];
    ++kept;
  }
  frames.resize(kept);
  delays.resize(kept);
}

std::vector<uint8_t> EncodeGif(std::span<const Frame* const> frames, std::span<const int> delays, int scale) {
  ColourIndex index;
  // The order matters: front() needs a frame to exist, and the cheap checks come before the walk
  // over every pixel.
  if (frames.empty() || frames.size() != delays.size() || scale < 1 || frames.front()->width <= 0 ||
      frames.front()->height <= 0 || !SameSize(frames) || !IndexColours(frames, index) ||
      std::any_of(delays.begin(), delays.end(), [](int delay) { return delay < 0 || delay > kLongestGifDelay; })) {
    return {};
  }
  const auto table = ColourTable(index);
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
  if (gif == nullptr || table == nullptr) {
    // The encoder may have opened although the table failed, and must then still be closed.
    if (gif != nullptr) EGifCloseFile(gif, &error);
    return {};
  }
  // Chooses GIF89a, which the extension blocks need; it has to be set before the screen
  // description writes the header.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, frames.front()->width * scale, frames.front()->height * scale, 8, 0,
                              table.get()) == GIF_OK &&
            PutLoopForever(gif);
  for (size_t n = 0; ok && n < frames.size(); ++n) ok = PutFrame(gif, *frames[n], delays[n], scale, index);
  // Closing writes the trailer and frees the encoder, whether or not the frames went in.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  // After a failure `out` may hold part of a GIF, so it is dropped.
  return ok ? out : std::vector<uint8_t>{};
}

Outcome WriteGif(const std::string& path, std::span<const Frame* const> frames, std::span<const int> delays,
                 int scale) {
  const std::vector<uint8_t> bytes = EncodeGif(frames, delays, scale);
  // Returning here leaves whatever is at `path` alone when encoding fails.
  if (bytes.empty()) return Outcome::Failure("The frames could not be encoded as GIF.");
  return WriteFileAtomically(path, bytes);
}

}  // namespace qf::preview
