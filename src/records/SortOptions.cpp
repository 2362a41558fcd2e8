// The "sortopts.dat" hand-off file.
#include "records/SortOptions.h"

#include "platform/TextFile.h"

namespace numerika {

// Hands one option character over as a one-line file, replaced whole on each write.
bool writesortoptions(const Settings& settings, char option) {
    return writelinesatomically(settings.dataname(SortOptionsFileName), {std::string(1, option)});
}

std::optional<std::string> readsortoptions(const Settings& settings) {
    const auto lines = readlines(settings.dataname(SortOptionsFileName), 4096);
    // A blank first line still gives a value, the empty string, not nullopt.
    if (!lines || lines->empty()) return std::nullopt;
    return settingsitem(lines->front());
}

}  // namespace numerika
