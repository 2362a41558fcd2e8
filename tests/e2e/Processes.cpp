// /proc read for the end-to-end tests.
#include "e2e/Processes.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <system_error>

namespace numerika::e2e {

namespace {

namespace fs = std::filesystem;

// A /proc file read whole with plain reads: a process that ends while it
// is read makes read() fail, which a stream would report by throwing.
std::string slurp(const fs::path& path) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

std::vector<std::string> splitnul(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find('\0', start);
        if (end == std::string::npos) end = s.size();
        out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::vector<ProcessInfo> livingprocesses() {
    std::vector<ProcessInfo> out;
    // Called from a destructor, so nothing here may throw: the directory is
    // walked with error codes, and a process that ends while it is read
    // leaves short files that are passed over.
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        const std::string name = e.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = slurp(e.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 2 > stat.size()) continue;
        // After the name: state, ppid, pgrp, session.
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        int ppid = 0, pgrp = 0;
        ProcessInfo p;
        if (!(rest >> state >> ppid >> pgrp >> p.session) || state == "Z" || state == "X") continue;
        p.pid = std::stoi(name);
        std::error_code lec;
        p.executable = fs::read_symlink(e.path() / "exe", lec).string();
        for (const std::string& arg : splitnul(slurp(e.path() / "cmdline")))
            p.commandline += (p.commandline.empty() ? "" : " ") + arg;
        p.environment = splitnul(slurp(e.path() / "environ"));
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace numerika::e2e
