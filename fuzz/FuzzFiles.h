// Helpers the fuzz targets share: a scratch directory for the files a
// reader opens (one per fuzzing process, under $TMPDIR), and the split of
// one fuzz input into the several files a reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace numerika::fuzz {

using Bytes = std::span<const std::uint8_t>;

// The scratch directory, ending in '/'. Created on first use and removed,
// with what is left in it, when the process ends normally.
const std::string& scratchdir();

// Writes bytes as scratchdir() + name, replacing the file; returns its path.
std::string writescratch(const std::string& name, Bytes bytes);
// Removes scratchdir() + name if it is there.
void removescratch(const std::string& name);

// Cuts an input into parts: every part but the last is preceded by its
// length as two little-endian bytes (cut short where the input ends); the
// last part is the rest. The seed writer builds inputs the same way.
std::vector<Bytes> splitinput(Bytes input, std::size_t parts);
std::vector<std::uint8_t> joininput(const std::vector<std::vector<std::uint8_t>>& parts);

// Aborts with the message when a property of the reader does not hold, so
// libFuzzer keeps the input as a crash.
void require(bool holds, const char* what);

}  // namespace numerika::fuzz
