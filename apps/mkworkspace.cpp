// mkworkspace [--sword SWORDDIR] DIR: makes a ready workspace in DIR from
// the files shipped beside the programs, and adds the Strong's dictionaries
// when they are installed for the SWORD library (in SWORDDIR, by default
// where Debian installs them). It is built in a sibling directory and
// renamed into place only when complete, so an interrupted run leaves no
// half workspace; an existing workspace is never touched.
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "lexicon/ImportLexicon.h"
#include "platform/ProgramLocation.h"
#include "records/CommentRecord.h"
#include "records/WordRecord.h"
#include "workspace/Workspace.h"

namespace fs = std::filesystem;

// The lexicon step, after the sample words. A workspace without it is still a workspace, so a missing or unreadable
// dictionary only says how to add it later.
void addlexicon(const std::string& dir, const std::string& target, const std::string& swordpath) {
    const numerika::LexiconImport r = numerika::importlexicon(dir, numerika::dictionaries(), swordpath);
    if (!r.ok) {
        std::cerr << "mkworkspace: the lexicon was not added: " << r.error << "\n"
                  << "To add it: apt-get install sword-dict-strongs-hebrew sword-dict-strongs-greek, then\n"
                  << "  numerika import -C " << target << " --lexicon strongs\n";
        return;
    }
    int leftout = 0;
    for (const numerika::DictionaryReport& d : r.read) leftout += static_cast<int>(d.leftout.size());
    std::cout << "Lexicon: " << r.stored.added[0] << " words from Strong's Hebrew and Greek dictionaries ("
              << leftout << " entries left out; numerika import --lexicon strongs lists them).\n";
}

// Records in a file of records of size bytes (0 when missing).
std::int64_t records(const fs::path& file, std::uintmax_t size) {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    return ec ? 0 : static_cast<std::int64_t>(bytes / size);
}

int main(int argc, char** argv) {
    std::string swordpath(numerika::SystemSwordPath);
    const bool sword = argc == 4 && std::string_view(argv[1]) == "--sword";
    if (argc != 2 && !sword) {
        std::cerr << "usage: mkworkspace [--sword SWORDDIR] DIR\n";
        return 2;
    }
    if (sword) swordpath = argv[2];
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
        numerika::fillworkspace(staging.string() + "/", numerika::programdirectory(), target.string() + "/");
    if (!report.made) {
        fs::remove_all(staging, ec);
        std::cerr << "mkworkspace: " << report.message << "\n";
        return 1;
    }
    addlexicon(staging.string() + "/", target.string(), swordpath);
    const std::int64_t hebrewgreek = records(staging / "numerika.dat", numerika::WordRecordSize);
    const std::int64_t lines = records(staging / "comment.dat", numerika::CommentRecordSize);
    fs::rename(staging, target, ec);
    if (ec) {
        fs::remove_all(staging, ec);
        std::cerr << "mkworkspace: cannot rename the new workspace to " << target.string() << "\n";
        return 1;
    }
    std::cout << "Workspace " << target.string() << ": " << hebrewgreek << " Hebrew/Greek and "
              << report.enochian << " Enochian words, " << lines << " comment lines.\n";
    return 0;
}
