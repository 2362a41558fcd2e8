// The screen file ("numerika.scr"): the background picture, 25 text lines
// of code page 437 ended by CR LF. The one reader that the title, main and
// printout programs and the workspace maker share.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "records/FileNames.h"

namespace numerika {

inline constexpr int ScreenFileLines = 25;               // lines read; later ones are ignored
inline constexpr std::size_t ScreenFileWidth = 80;       // characters of a line ever shown
inline constexpr std::size_t ScreenFileMaxBytes = 1 << 20;  // a larger file is not a screen file

using ScreenFileLinesArray = std::array<std::string, ScreenFileLines>;

struct ScreenFileRead {
    std::optional<ScreenFileLinesArray> lines;  // the first 25 lines, each cut to 80 characters
    std::string error;  // when there are none: why, naming the file ("the screen file ... cannot be read")
};

// Reads the screen file at path. A file that cannot be read, is larger than
// ScreenFileMaxBytes or ends before its 25th line gives no lines and a
// message for the caller to end with.
ScreenFileRead readscreenfile(const std::string& path = std::string(ScreenFileName));

}  // namespace numerika
