// A small workspace for the printout program's screen tests: a temporary
// directory as the current one, the settings file, both data files, their
// standard indexes, a comment file, and the block nummain hands over.
#pragma once

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "common/TempDir.h"
#include "platform/ScriptedConsole.h"
#include "platform/TextFile.h"
#include "print/NumPrint.h"
#include "printfixture.h"
#include "records/IndexFiles.h"
#include "search/KeyCompare.h"
#include "shared/SharedBlock.h"

namespace numerika::test {

class Workspace {
public:
    Workspace() {
        settings.programdrive = "C:";
        settings.datadrive = "C:";
        settings.programpath = dir_ + "/";
        settings.datapath = dir_ + "/";
        writesettings(settings);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Writes a data file (1 or 2) and its standard indexes, sorted as the
    // rebuild sorts them (key, then record number).
    void datafile(int n, const std::vector<WordRecord>& records) {
        std::string bytes;
        for (const auto& r : records) {
            const auto b = r.encode();
            bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        writefileatomically(path(n == 1 ? "numerika.dat" : "numcalls.dat"), bytes);
        for (const auto& index : StandardIndexes) {
            if (index.datafile != n) continue;
            writeindexfile(path(std::string(index.filename)), standardentries(records, index));
        }
    }
    void comments(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& l : lines) bytes += pad(l, 76);
        writefileatomically(path("comment.dat"), bytes);
    }
    void file(const std::string& name, const std::string& bytes) { writefileatomically(path(name), bytes); }
    std::string read(const std::string& name) const { return readtext(path(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    // The block as nummain hands it over: its settings, a recognisable
    // background, and the main menu on "Printouts".
    std::vector<std::uint8_t> block() const {
        SharedBlock b;
        b.settings = settings;
        setupdefinitions(b);
        for (int i = 0; i < ScreenFileLines; ++i)
            b.ScreenLines[static_cast<std::size_t>(i)] = pad("backdrop " + std::to_string(i + 1), 80);
        b.MainMenu.winspec.choice = 3;
        return b.encode();
    }

    Settings settings;

private:
    TempDir temp_{"print"};
    const std::string dir_ = temp_.path().string();
    CurrentDir here_{dir_};
};

}  // namespace numerika::test
