// A workspace in a temporary directory for the load test, the current
// directory while it lives: the sample words with their indexes, or both
// data files filled to the 32767-record cap. The data files sit in the
// directory itself (an empty DataPath); the program files the disk prompts
// look for, "sortopts.dat" and the stand-ins for the printer and serial
// ports sit beside them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "platform/PrinterPorts.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::load {

class LoadWorkspace {
public:
    explicit LoadWorkspace(const std::string& tag);
    ~LoadWorkspace();
    LoadWorkspace(const LoadWorkspace&) = delete;
    LoadWorkspace& operator=(const LoadWorkspace&) = delete;

    // The shipped sample words, analysed, with comments and nine indexes.
    void fillsample();
    // 32767 Hebrew/Greek and 32767 Enochian words, every seventh with one
    // to three comment lines, and nine indexes.
    void fillcap();
    // These records and comment lines, with the screen file and nine indexes.
    void fillrecords(const std::vector<WordRecord>& hebrewgreek, const std::vector<WordRecord>& enochian,
                     const std::vector<std::string>& comments);

    const Settings& settings() const { return settings_; }
    std::string path(const std::string& name) const { return (root_ / name).string(); }
    // LPT1 and COM1 write into files here; LPT2 and COM2 are not there.
    PortDevices devices() const;

private:
    void finish();  // settings, program files, port files

    test::TempDir temp_;
    const std::filesystem::path root_ = temp_.path();
    test::CurrentDir here_{root_};
    Settings settings_;
};

}  // namespace numerika::load
