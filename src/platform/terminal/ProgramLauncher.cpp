// Sibling lookup and the memfd hand-over transport.
#include "platform/terminal/ProgramLauncher.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Handover.h"
#include "platform/ProgramLocation.h"

namespace numerika {

namespace {

bool endswithexe(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view tail = name.substr(name.size() - 4);
    return tail[0] == '.' && (tail[1] | 0x20) == 'e' && (tail[2] | 0x20) == 'x' && (tail[3] | 0x20) == 'e';
}

bool writeall(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string siblingpath(const std::string& program) {
    // An unknown executable directory leaves a name that execv cannot find
    // rather than one looked up in the current directory.
    std::string path = program;
    if (program.find('/') == std::string::npos) {
        // A drive and backslash prefix ("C:\NUMERIKA\") names no Unix directory: only the
        // file name counts.
        const auto cut = program.find_last_of("\\:");
        const std::string name = cut == std::string::npos ? program : program.substr(cut + 1);
        const std::string dir = programdirectory();
        path = (dir.empty() ? "/nonexistent/" : dir) + name;
    }
    if (endswithexe(path) && access(path.c_str(), F_OK) != 0) path.resize(path.size() - 4);
    return path;
}

std::string programproblem(const std::string& path) {
    static constexpr std::string_view Ours[] = {"numerika", "nummain", "numprint", "numsort"};
    const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
    bool named = false;
    for (const std::string_view p : Ours) named = named || name == p;
    if (!named) return "it is not one of the Numerika programs";
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "it is not an ordinary file";
    if (access(path.c_str(), X_OK) != 0) return "it is not executable";
    return {};
}

PostedHandover::PostedHandover(std::span<const std::uint8_t> envelope) {
    // The receiver would refuse it; better to say so now and start it fresh.
    if (envelope.size() > HandoverMaxSize) return;
    // Not close-on-exec: the descriptor must survive execv.
    int fd = memfd_create("numerika-handover", MFD_ALLOW_SEALING);
    if (fd < 0) fd = open("/tmp", O_TMPFILE | O_RDWR, 0600);  // anonymous as well
    if (fd < 0) return;
    struct stat st{};
    if (!writeall(fd, envelope) || fstat(fd, &st) != 0) {
        close(fd);
        return;
    }
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    std::array<char, 96> value{};
    std::snprintf(value.data(), value.size(), "%d:%llu:%llu", fd, static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    if (setenv(HandoverVariable, value.data(), 1) != 0) {
        close(fd);
        return;
    }
    fd_ = fd;
}

PostedHandover::~PostedHandover() {
    if (fd_ < 0) return;
    unsetenv(HandoverVariable);
    close(fd_);
}

std::optional<std::vector<std::uint8_t>> takehandover() {
    const char* value = std::getenv(HandoverVariable);
    if (value == nullptr) return std::nullopt;
    int fd = -1;
    unsigned long long dev = 0, ino = 0;
    const bool wellformed = std::sscanf(value, "%d:%llu:%llu", &fd, &dev, &ino) == 3;
    unsetenv(HandoverVariable);
    struct stat st{};
    // Only our own anonymous file is read (and closed): a stray variable
    // must not make the program read or close its terminal or anything else.
    if (!wellformed || fd < 3 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_dev) != dev || static_cast<unsigned long long>(st.st_ino) != ino)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) <= HandoverMaxSize) {
        std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < data.size()) {
            const auto n = pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (done == data.size()) bytes = std::move(data);
    }
    close(fd);
    return bytes;
}

}  // namespace numerika
