// mkworkspace [--sword SWORDDIR] DIR: makes a ready workspace in DIR from
// the files shipped with the programs, with the Strong's dictionaries when
// they are installed for the SWORD library (in SWORDDIR, by default where
// Debian installs them). An existing DIR is never touched.
#include <iostream>
#include <string_view>

#include "platform/ProgramLocation.h"
#include "workspace/Workspace.h"

int main(int argc, char** argv) {
    const bool sword = argc == 4 && std::string_view(argv[1]) == "--sword";
    if (argc != 2 && !sword) {
        std::cerr << "usage: mkworkspace [--sword SWORDDIR] DIR\n";
        return 2;
    }
    const std::string swordpath = sword ? argv[2] : std::string(numerika::SystemSwordPath);
    std::string target = argv[argc - 1];
    if (!target.empty() && target.front() != '/') target = numerika::currentdirectory() + target;
    const numerika::WorkspaceReport report = numerika::makeworkspace(target, numerika::shareddirectory(), swordpath);
    if (!report.made) {
        std::cerr << "mkworkspace: " << report.message << "\n";
        return 1;
    }
    if (!report.lexiconnote.empty()) std::cerr << "mkworkspace: " << report.lexiconnote << "\n";
    if (report.lexiconwords > 0)
        std::cout << "Lexicon: " << report.lexiconwords << " words from Strong's Hebrew and Greek dictionaries ("
                  << report.lexiconleftout << " entries left out; numerika import --lexicon strongs lists them).\n";
    std::cout << "Workspace " << target << ": " << report.hebrewgreek << " Hebrew/Greek and " << report.enochian
              << " Enochian words, " << report.commentlines << " comment lines.\n";
    return 0;
}
