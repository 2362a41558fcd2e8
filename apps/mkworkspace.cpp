// mkworkspace [--sword SWORDDIR] DIR: makes a ready workspace in DIR from
// the files shipped beside the programs, with the Strong's dictionaries
// when they are installed for the SWORD library (in SWORDDIR, by default
// where Debian installs them). It is built in a sibling directory and
// renamed into place only when complete, so an interrupted run leaves no
// half workspace; an existing workspace is never touched.
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "platform/ProgramLocation.h"
#include "workspace/Workspace.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const bool sword = argc == 4 && std::string_view(argv[1]) == "--sword";
    if (argc != 2 && !sword) {
        std::cerr << "usage: mkworkspace [--sword SWORDDIR] DIR\n";
        return 2;
    }
    const std::string swordpath = sword ? argv[2] : std::string(numerika::SystemSwordPath);
    const char* name = argv[argc - 1];
    std::error_code ec;
    const fs::path target = fs::absolute(name, ec);
    if (ec || target.filename().empty()) {
        std::cerr << "mkworkspace: " << name << " is not a directory name\n";
        return 1;
    }
    if (fs::exists(target, ec)) {
        std::cerr << "mkworkspace: " << target.string() << " already exists; it is left as it is\n";
        return 1;
    }
    const fs::path staging = target.string() + ".making";
    fs::remove_all(staging, ec);  // left by an interrupted run of ours
    if (!fs::create_directories(staging, ec)) {
        std::cerr << "mkworkspace: cannot create " << staging.string() << ": " << ec.message() << "\n";
        return 1;
    }
    const numerika::WorkspaceReport report =
        numerika::fillworkspace(staging.string() + "/", numerika::programdirectory(), target.string() + "/", swordpath);
    if (!report.made) {
        fs::remove_all(staging, ec);
        std::cerr << "mkworkspace: " << report.message << "\n";
        return 1;
    }
    fs::rename(staging, target, ec);
    if (ec) {
        fs::remove_all(staging, ec);
        std::cerr << "mkworkspace: cannot rename the new workspace to " << target.string() << "\n";
        return 1;
    }
    if (!report.lexiconnote.empty()) std::cerr << "mkworkspace: " << report.lexiconnote << "\n";
    if (report.lexiconwords > 0)
        std::cout << "Lexicon: " << report.lexiconwords << " words from Strong's Hebrew and Greek dictionaries ("
                  << report.lexiconleftout << " entries left out; numerika import --lexicon strongs lists them).\n";
    std::cout << "Workspace " << target.string() << ": " << report.hebrewgreek << " Hebrew/Greek and "
              << report.enochian << " Enochian words, " << report.commentlines << " comment lines.\n";
    return 0;
}
