#pragma once
// Types shared by every stage of the assembler.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qf::assembler {

// The status of one source line.
enum LineStatus { lsDone = 0, lsWarning = 1, lsError = 2, lsFailed = 3, lsNotHandled = 4 };

// The result of evaluating a term or an expression.
enum EvalStatus { esOk = 0, esInvalid = 1, esUndefinedLabel = 2 };

// 0 keeps characters as they are, 1 maps them to the ZX81 character set;
// any other value behaves as 0.
using CharMode = uint8_t;

// The location counter: the address of the next byte.
using AssemblyLocation = int32_t;

using ByteSequence = std::vector<uint8_t>;

// Receives every progress and error message, one complete text at a time.
using MessageSink = std::function<void(const std::string& text)>;

// The source name of every line message when the Listing is made in memory
// and comes from no file.
inline constexpr const char* kSourceName = "MEMORY_FILE";

}  // namespace qf::assembler
