// The settings file "numerika.set": four values, one a line, read as input
// items (leading blanks skipped; an unquoted value ends at a comma or the
// end of the line, trailing blanks dropped; a value in double quotes keeps
// commas and blanks). The prefixes are joined to names without a separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/FileNames.h"

namespace numerika {

struct Settings {
    std::string programdrive;  // drive shown in program-file disk prompts
    std::string datadrive;     // drive shown in data-file disk prompts
    std::string programpath;   // prefix of program names and "sortopts.dat"
    std::string datapath;      // prefix of data, comment and index files

    std::string dataname(std::string_view name) const { return datapath + std::string(name); }
    std::string programname(std::string_view name) const {
        return programpath + std::string(name);
    }
    bool operator==(const Settings&) const = default;
};

struct SettingsRead {
    std::optional<Settings> settings;  // empty on failure
    std::string error;                 // why, for the fatal message
};

// Reads the four values. A missing or unreadable file, or one with fewer
// than four lines, is an error; an empty line is an empty value.
SettingsRead readsettings(const std::string& path = std::string(SettingsFileName));

// One line of the file as an input item.
std::string settingsitem(std::string_view line);

// Writes the four values (quoted where needed so that they read back the
// same), CR LF, atomically. For setting up a new workspace. A value holding
// a double quote cannot be written so that it reads back the same, so it
// is refused (false, nothing written).
bool writesettings(const Settings& settings,
                   const std::string& path = std::string(SettingsFileName));

// A directory name as the text of a drive shown in disk prompts: a double
// quote, which the settings file cannot hold, becomes a single quote.
std::string drivetext(std::string_view directory);

}  // namespace numerika
