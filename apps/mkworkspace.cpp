// mkworkspace DIR: makes a ready workspace in DIR from the files shipped
// with the programs. An existing DIR is never touched.
#include <iostream>

#include "platform/ProgramLocation.h"
#include "workspace/Workspace.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mkworkspace DIR\n";
        return 2;
    }
    std::string target = argv[1];
    if (!target.empty() && target.front() != '/') target = numerika::currentdirectory() + target;
    const numerika::WorkspaceReport report = numerika::makeworkspace(target, numerika::shareddirectory());
    if (!report.made) {
        std::cerr << "mkworkspace: " << report.message << "\n";
        return 1;
    }
    std::cout << "Workspace " << target << ": " << report.hebrewgreek << " Hebrew/Greek and " << report.enochian
              << " Enochian words, " << report.commentlines << " comment lines.\n";
    return 0;
}
