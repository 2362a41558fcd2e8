// readscreenfile.
#include "records/ScreenFile.h"

#include "platform/TextFile.h"
#include "platform/FileSystem.h"

namespace numerika {

// Reads the file through readlines and returns either the 25 cut rows or an error text, never
// both.
ScreenFileRead readscreenfile(const std::string& path) {
    ScreenFileRead read;
    const auto lines = readlines(path, ScreenFileMaxBytes);
    if (!lines) {
        read.error = "the screen file " + path +
                     (pathkind(path) == PathKind::Other ? " is not an ordinary file (a directory, pipe or device)"
                                                       : " cannot be read");
        return read;
    }
    // Keeps the indexing below in range: 24 lines end here with an error, 25 or more go on.
    if (lines->size() < static_cast<std::size_t>(ScreenFileLines)) {
        read.error = "the screen file " + path + " has " + std::to_string(lines->size()) +
                     (lines->size() == 1 ? " line" : " lines") + "; it needs " + std::to_string(ScreenFileLines);
        return read;
    }
    ScreenFileLinesArray cut;
    // Rows are cut but not padded, so one may hold 0 to 80 characters.
    for (std::size_t i = 0; i < cut.size(); ++i) cut[i] = (*lines)[i].substr(0, ScreenFileWidth);
    read.lines = std::move(cut);
    return read;
}

}  // namespace numerika
