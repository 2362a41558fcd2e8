// POSIX implementation of the file-system services.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // FNM_CASEFOLD
#endif
#include "platform/FileSystem.h"
#include "platform/WriteGate.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <memory>

namespace numerika {

namespace {

// Follows symbolic links, so a link is judged by its target and a dangling one counts as absent.
bool statof(const std::string& path, struct stat& st) {
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed opendir never reaches
// closedir.
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

bool fileexists(const std::string& path) {
    struct stat st{};
    return statof(path, st) && S_ISREG(st.st_mode);
}

// Missing stands for every failed stat, so a name below a directory that may not be searched gives
// it too.
PathKind pathkind(const std::string& path) {
    struct stat st{};
    if (!statof(path, st)) return PathKind::Missing;
    return S_ISREG(st.st_mode) ? PathKind::Ordinary : PathKind::Other;
}

bool directoryexists(const std::string& path) {
    struct stat st{};
    return statof(path, st) && S_ISDIR(st.st_mode);
}

std::optional<std::int64_t> filelength(const std::string& path) {
    struct stat st{};
    if (!statof(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

// unlink removes a symbolic link itself and leaves its target, although fileexists looks through
// the link.
bool deletefile(const std::string& path) {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool renamefile(const std::string& from, const std::string& to) {
    // Checked before anything is touched: when stepfails says so, both names and their permission
    // bits stay as they were.
    if (from.empty() || to.empty() || stepfails(FileStep::Rename, to)) return false;
    struct stat old{};
    // The mask drops the file-type bits, so mode 0100640 becomes 0640. The bits are set before the
    // rename so that the new content never appears under its final name with other permissions.
    // The result of chmod is ignored, so a refusal does not stop the rename.
    if (::stat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::chmod(from.c_str(), old.st_mode & 07777);
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool syncdirectoryof(const std::string& path) {
    std::string dir = directoryof(path);
    if (dir.empty()) dir = ".";
    if (stepfails(FileStep::Sync, dir)) return false;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool truncatefile(const std::string& path, std::int64_t length) {
    struct stat st{};
    if (!statof(path, st) || !S_ISREG(st.st_mode)) return false;
    // ftruncate would pad a shorter file with zeros, so a 100-byte file asked for 200 returns here
    // unchanged and unsynced.
    if (st.st_size <= length) return true;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    bool ok = ::ftruncate(fd, static_cast<off_t>(length)) == 0;
    // The short circuit skips the sync after a failed cut, while the descriptor is closed on
    // either path.
    ok = ok && !stepfails(FileStep::Sync, path) && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string whyunreadable(const std::string& path) {
    int fd;
    do {
        // O_NONBLOCK keeps the open from hanging on a pipe that has no writer, and O_NOCTTY keeps
        // a terminal from becoming the controlling one.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::strerror(errno);
    std::string why;
    struct stat st{};
    // Asks about the open descriptor, so the answer holds for what is read below even if the name
    // is replaced meanwhile.
    if (::fstat(fd, &st) != 0) why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) why = "not an ordinary file";
    char chunk[64 * 1024];
    // Skipped when a reason is already known. Reading to the end finds errors that a successful
    // open does not show; end of file (r == 0) leaves why empty.
    while (why.empty()) {
        const ssize_t r = ::read(fd, chunk, sizeof chunk);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) why = std::strerror(errno);
        if (r <= 0) break;
    }
    ::close(fd);
    return why;
}

bool makedirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The outcome is judged by what exists, not by ec, so a directory that was already there
    // counts as success.
    return directoryexists(path);
}

bool removetree(const std::string& path) {
    std::error_code ec;
    // A path that does not exist is no error to remove_all, so it gives true.
    std::filesystem::remove_all(path, ec);
    return !ec;
}

bool removeemptydirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

std::string writeproblem(const std::string& path) {
    if (::access(path.c_str(), F_OK) != 0) return {};
    return ::access(path.c_str(), W_OK) == 0 ? std::string() : std::string(std::strerror(errno));
}

std::string directoryof(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // Keeps the slash, so directoryof + basenameof gives the path back: "a/b.txt" splits into "a/"
    // and "b.txt", and "/x" into "/" and "x".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string basenameof(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> listfiles(const std::string& pattern) {
    std::vector<std::string> names;
    const std::string dir = directoryof(pattern);
    const std::string mask = basenameof(pattern);
    std::unique_ptr<DIR, DirCloser> d(::opendir(dir.empty() ? "." : dir.c_str()));
    if (!d) return names;
    while (const dirent* e = ::readdir(d.get())) {
        // Views the entry's own buffer, which the next readdir may overwrite; names receives a
        // copy.
        const std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        if (::fnmatch(mask.c_str(), e->d_name, FNM_CASEFOLD | FNM_NOESCAPE) != 0) continue;
        // Only ordinary files and directories; a symbolic link counts as
        // what it points to.
        struct stat st{};
        const std::string full = dir + std::string(name);
        // Skips dangling links and entries deleted since readdir returned them.
        if (::stat(full.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) names.emplace_back(name);
    }
    return names;
}

bool changedirectory(const std::string& dir, std::string& why) {
    if (::chdir(dir.c_str()) == 0) return true;
    why = std::strerror(errno);
    return false;
}

std::string canonicalpath(const std::string& path) {
    std::error_code error;
    const auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    // On failure the caller gets path as given, which may still be relative.
    return error ? path : resolved.string();
}

}  // namespace numerika
