#pragma once
// What an export harness asks of every image it makes: the export and the
// in-memory assembly refuse alike, a refusal leaves no file, and a written
// tape, disk or snapshot reads back as a consistent image holding exactly
// the assembled code at its Org.

#include <cstdint>
#include <set>
#include <string>

#include "AssembledRoutine.h"
#include "DesignExports.h"
#include "Listing.h"
#include "SnapshotImage.h"

namespace qf::fuzz {

// The machine an input's options byte picks: its two low bits and its top
// bit, over every entry of the table (the bits between are the harness's).
TimingModel ModelFromOptions(uint8_t options);

// The names in the scratch folder.
std::set<std::string> ScratchEntries();

// The export's words for a refusal the in-memory flow gives without saying
// that no file was written.
std::string AsTheExportSaysIt(const std::string& inMemory);

// - tape: four blocks with valid XOR checksums, the loader's CLEAR and USR
//   numbers and the CODE header's address and length matching the code;
// - disk: a directory entry whose sector count and map are the sectors of a
//   chain that ends, file headers that match the code, zeros elsewhere.
void CheckTape(const std::string& image, const AssembledRoutine& routine, TimingModel model);
void CheckDisk(const std::string& image, const AssembledRoutine& routine);

// The image export written to `path` (named "image" in the scratch folder)
// against the in-memory routine; true when an image was written and checked.
bool CheckImageExport(const AssembledRoutine& routine, const ExportResult& exported, const std::string& path,
                      int32_t org, TimingModel model);

// A snapshot written to `path`: libspectrum reads it back as the model's
// machine with PC at Org, the stack below it and the code in memory; a
// 128K .sna is refused and leaves no file.
void CheckSnapshot(const ExportResult& exported, const std::string& path, TimingModel model, SnapshotFormat format,
                   const AssembledRoutine& routine);

}  // namespace qf::fuzz
