#pragma once
// A private scratch folder per fuzzing process, so a harness never writes
// outside it; removed with everything in it when the process ends.

#include <set>
#include <string>

namespace qf::fuzz {

// Created on first use under $TMPDIR, else /dev/shm, else /tmp.
const std::string& ScratchDir();

// The names in a folder, "." and ".." left out.
std::set<std::string> FolderEntries(const std::string& folder);

// Removes every entry of the scratch folder (files only; it holds no folders).
void EmptyScratchDir();

// Writes bytes to a file, replacing it; aborts when it cannot.
void WriteScratchFile(const std::string& path, const void* data, size_t size);

// The whole file, or nothing when it cannot be read.
bool ReadScratchFile(const std::string& path, std::string& contents);

}  // namespace qf::fuzz
