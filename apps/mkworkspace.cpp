// mkworkspace DIR: makes a ready workspace in DIR from the files shipped
// beside the programs. It is built in a sibling directory and renamed into
// place only when complete, so an interrupted run leaves no half workspace;
// an existing workspace is never touched.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/ProgramLocation.h"
#include "workspace/Workspace.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mkworkspace DIR\n";
        return 2;
    }
    std::error_code ec;
    const fs::path target = fs::absolute(argv[1], ec);
    if (ec || target.filename().empty()) {
        std::cerr << "mkworkspace: " << argv[1] << " is not a directory name\n";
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
        numerika::fillworkspace(staging.string() + "/", numerika::programdirectory(), target.string() + "/");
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
    std::cout << "Workspace " << target.string() << ": " << report.hebrewgreek << " Hebrew/Greek and "
              << report.enochian << " Enochian words, " << report.commentlines << " comment lines.\n";
    return 0;
}
