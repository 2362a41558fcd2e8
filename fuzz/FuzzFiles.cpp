// Scratch files and input splitting for the fuzz targets.
#include "FuzzFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace numerika::fuzz {

namespace {

// Owns one freshly made directory: the constructor creates it and the destructor deletes it with
// its contents. The functions below join plain names to its path, so that path must keep its final
// slash.
struct Scratch {
    std::string path;
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string. An
        // empty TMPDIR counts as unset.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/nkfuzz.XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern + "/";
    }
    ~Scratch() {
        // With an error code, a failed removal is reported instead of thrown, which would end the
        // process from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& scratchdir() {
    static const Scratch scratch;
    return scratch.path;
}

std::string writescratch(const std::string& name, Bytes bytes) {
    const std::string path = scratchdir() + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "cannot create a scratch file");
    std::size_t done = 0;
    // write may take fewer bytes than asked, so each turn goes on from done. Empty input skips the
    // loop and leaves an empty file.
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        require(w > 0, "cannot write a scratch file");
        done += static_cast<std::size_t>(w);
    }
    ::close(fd);
    return path;
}

void removescratch(const std::string& name) { ::unlink((scratchdir() + name).c_str()); }

std::vector<Bytes> splitinput(Bytes input, std::size_t parts) {
    std::vector<Bytes> out;
    // For 3 parts, the bytes 01 00 41 05 00 42 give 41, then 42 (5 bytes claimed, 1 left), then an
    // empty rest. The parts are views into the caller's buffer, which must outlive them.
    for (std::size_t k = 0; k + 1 < parts; ++k) {
        std::size_t n = 0;
        if (input.size() >= 2) {
            n = static_cast<std::size_t>(input[0] | (input[1] << 8));
            input = input.subspan(2);
        } else {
            // A lone byte cannot hold a length, so it is dropped and the remaining parts come out
            // empty.
            input = {};
        }
        if (n > input.size()) n = input.size();
        out.push_back(input.first(n));
        input = input.subspan(n);
    }
    out.push_back(input);
    return out;
}

std::vector<std::uint8_t> joininput(const std::vector<std::vector<std::uint8_t>>& parts) {
    std::vector<std::uint8_t> out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k + 1 < parts.size()) {
            out.push_back(static_cast<std::uint8_t>(parts[k].size() & 0xFF));
            out.push_back(static_cast<std::uint8_t>(parts[k].size() >> 8));
        }
        out.insert(out.end(), parts[k].begin(), parts[k].end());
    }
    return out;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property violated: %s\n", what);
    std::abort();
}

}  // namespace numerika::fuzz
