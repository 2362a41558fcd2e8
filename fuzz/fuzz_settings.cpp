// links: nk_records
// The settings file reader: "numerika.set" holding the fuzz bytes, read as
// the programs read it at start, each line also taken as an input item.
// Settings that were read are written back and must read the same.
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "platform/TextFile.h"
#include "records/Settings.h"

using namespace numerika;
using fuzz::require;

namespace {

// What an input item may never hold: an unquoted value stops at a comma
// and loses the blanks around it.
void checkitem(std::string_view line, const std::string& item) {
    require(item.size() <= line.size(), "an item is part of its line");
    require(line.find(item) != std::string_view::npos, "an item is taken from its line");
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '"') return;  // quoted: commas and blanks kept
    require(item.find(',') == std::string::npos, "an unquoted item ends at a comma");
    require(item.empty() || (item.front() != ' ' && item.front() != '\t'), "leading blanks skipped");
    require(item.empty() || (item.back() != ' ' && item.back() != '\t'), "trailing blanks dropped");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writescratch(std::string(SettingsFileName), fuzz::Bytes(data, size));
    const SettingsRead read = readsettings(path);
    const auto lines = readlines(path, 64 * 1024);
    require(lines.has_value() == (size <= 64 * 1024), "a settings file up to 64 KiB is read");
    if (!read.settings) {
        require(!read.error.empty(), "a refused settings file says why");
        require(!lines || lines->size() < 4, "four lines are enough");
        return 0;
    }
    require(lines && lines->size() >= 4, "settings come from four lines");
    const Settings& s = *read.settings;
    const std::string* values[] = {&s.programdrive, &s.datadrive, &s.programpath, &s.datapath};
    for (int k = 0; k < 4; ++k) {
        require(*values[k] == settingsitem((*lines)[static_cast<std::size_t>(k)]), "value k is line k's item");
        checkitem((*lines)[static_cast<std::size_t>(k)], *values[k]);
    }
    for (const std::string& line : *lines) checkitem(line, settingsitem(line));

    // A value that holds a double quote cannot be written so that it reads
    // back (the file format has no escape for it); every other one must.
    bool writable = true;
    for (const std::string* v : values) writable = writable && v->find('"') == std::string::npos;
    if (writable) {
        const std::string copy = fuzz::scratchdir() + "copy.set";
        require(writesettings(s, copy), "settings can be written");
        const SettingsRead back = readsettings(copy);
        require(back.settings && *back.settings == s, "written settings read back the same");
    }
    return 0;
}
