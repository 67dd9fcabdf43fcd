#pragma once
// The Spectrum tape image: a self-starting BASIC loader and the CODE file
// holding the routine, 174 + n bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "MarrowUtils.h"

namespace qf {

inline constexpr size_t kTapeOverhead = 174;
inline constexpr int kTapeLoaderSize = 149;  // program header and program data blocks
inline constexpr const char* kTapeFileName = "Quillframe";
// The data block's length field holds n + 2 in 16 bits.
inline constexpr size_t kMaxTapeCodeLength = 65533;

// The program header and program data blocks (149 bytes) for a routine at org.
std::string BuildTapeLoader(int32_t org);
// The CODE header block (21 bytes); the name is blank-filled or cut to ten characters.
std::string BuildTapeCodeHeader(int32_t codeLength, std::string_view name, int32_t org);
// The CODE data block: length, flag FF, the code, checksum (n + 4 bytes).
std::string BuildTapeCodeData(std::span<const uint8_t> code);

// Appends the loader blocks / the CODE header block to an open image.
void WriteTapeLoader(AtomicFileWriter& file, int32_t org);
void WriteTapeCodeHeader(AtomicFileWriter& file, int32_t codeLength, std::string_view name, int32_t org);

// The whole image, replacing path only when every byte is written; code
// longer than kMaxTapeCodeLength is refused.
Outcome WriteTapeImage(const std::string& path, std::span<const uint8_t> code, int32_t org);

}  // namespace qf
