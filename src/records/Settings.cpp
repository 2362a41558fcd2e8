// Reading and writing "numerika.set".
#include "records/Settings.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/WordRecord.h"

namespace numerika {

// Turns the settings file into a Settings value and back. readsettings takes the first four lines
// by position and passes each through settingsitem; writesettings puts them out in the same order,
// adding quotes where settingsitem would otherwise lose something. The format has no escape for a
// double quote, so drivetext can replace it beforehand and writesettings refuses it.
std::string settingsitem(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '"') {
        // A quoted value runs to the closing quote (or the end of the line);
        // whatever follows it on the line is not part of the value.
        const auto close = line.find('"', i + 1);
        return std::string(line.substr(i + 1, close == std::string_view::npos
                                                  ? std::string_view::npos
                                                  : close - i - 1));
    }
    // On an empty or all-blank line i equals line.size(), which substr still accepts, so the value
    // comes out empty.
    const auto comma = line.find(',', i);
    std::string_view value = line.substr(i, comma == std::string_view::npos ? line.npos : comma - i);
    // Trailing blanks of an unquoted value are not part of it: a prefix
    // "C:\DATA\ " would otherwise spoil every file name.
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    return std::string(value);
}

SettingsRead readsettings(const std::string& path) {
    SettingsRead result;
    // Asked before reading, so that a missing file and a directory get their own messages instead
    // of "cannot be read".
    if (const PathKind kind = pathkind(path); kind != PathKind::Ordinary) {
        result.error = "The settings file " + path +
                       (kind == PathKind::Missing ? " is missing." : " is not an ordinary file.");
        return result;
    }
    const auto lines = readlines(path, 64 * 1024);
    if (!lines) {
        result.error = "The settings file " + path + " cannot be read.";
        return result;
    }
    // The four index uses below rely on this check; lines after the fourth are ignored.
    if (lines->size() < 4) {
        result.error = "The settings file " + path + " must have four lines.";
        return result;
    }
    Settings s;
    s.programdrive = settingsitem((*lines)[0]);
    s.datadrive = settingsitem((*lines)[1]);
    s.programpath = settingsitem((*lines)[2]);
    s.datapath = settingsitem((*lines)[3]);
    result.settings = std::move(s);
    return result;
}

namespace {
// A comma would end an unquoted item and blanks at either end would be dropped, so C:\A,B is
// written as "C:\A,B". An empty value needs no quotes, since an empty line reads back as empty.
std::string quotedifneeded(const std::string& value) {
    const bool plain = value.find_first_of(",\"") == std::string::npos &&
                       (value.empty() || (value.front() != ' ' && value.front() != '\t' &&
                                          value.back() != ' ' && value.back() != '\t'));
    return plain ? value : "\"" + value + "\"";
}
}  // namespace

std::string drivetext(std::string_view directory) {
    std::string text(directory);
    for (char& c : text)
        if (c == '"') c = '\'';
    return text;
}

bool writesettings(const Settings& settings, const std::string& path) {
    // Even inside quotes, a"b would read back as a, because the item ends at the next quote. All
    // four values are checked before the file is touched.
    for (const std::string* v : {&settings.programdrive, &settings.datadrive, &settings.programpath, &settings.datapath})
        if (v->find('"') != std::string::npos) return false;
    return writelinesatomically(path, {quotedifneeded(settings.programdrive),
                                       quotedifneeded(settings.datadrive),
                                       quotedifneeded(settings.programpath),
                                       quotedifneeded(settings.datapath)});
}

}  // namespace numerika
