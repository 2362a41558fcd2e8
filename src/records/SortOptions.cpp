// The "sortopts.dat" hand-off file.
#include "records/SortOptions.h"

#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace numerika {

bool writesortoptions(const Settings& settings, char option) {
    // The string is built as count then character, so '5' becomes the single line "5".
    return writelinesatomically(settings.dataname(SortOptionsFileName), {std::string(1, option)});
}

SortOptionsRead readsortoptions(const Settings& settings) {
    const std::string path = settings.dataname(SortOptionsFileName);
    // Tested before reading so that an absent file keeps the default status Missing, apart from
    // Unreadable for one that exists but yields no lines.
    if (!fileexists(path)) return {};
    const auto lines = readlines(path, 64 * 1024);
    if (!lines) return {SortOptionsRead::Status::Unreadable, ""};
    return {SortOptionsRead::Status::Ok, lines->empty() ? std::string() : settingsitem(lines->front())};
}

}  // namespace numerika
