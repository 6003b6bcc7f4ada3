#pragma once
// The readers take paths, so every fuzz input is written to one scratch file
// (in memory-backed /dev/shm when there is one) before the reader runs; the
// scratch files go when the fuzzer ends.

#include <QString>

#include <cstddef>
#include <cstdint>

namespace orvix::fuzz {

// Writes the input to the process's scratch file with the given extension
// and returns its path.
QString inputFile(const uint8_t *data, size_t size, const char *extension);

// For readers that take a file and its companion: the input up to its first
// zero byte goes to the main file, the rest (empty without a zero byte) to
// the companion.  Returns the main file's path.
QString inputFilePair(const uint8_t *data, size_t size, const char *mainExtension,
                      const char *companionExtension);

}  // namespace orvix::fuzz
