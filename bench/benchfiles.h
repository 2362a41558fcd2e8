// Set-up the benchmarks share: a temporary workspace directory removed at
// the end of the run, random words, data files written from records, and
// the CPU and wall time of one run of a piece of work.
#pragma once

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::bench {

// A fresh directory under the system's temporary one, named after the
// benchmark and the process; DataPath and ProgramPath both lead to it.
struct BenchDir {
    std::filesystem::path dir;
    Settings settings;

    explicit BenchDir(const std::string& tag) {
        dir = std::filesystem::temp_directory_path() / ("nk_bench_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settings = Settings{"A:", "B:", dir.string() + "/", dir.string() + "/"};
    }
    ~BenchDir() { std::filesystem::remove_all(dir); }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    std::string path(std::string_view name) const { return settings.dataname(name); }
    // Empties the directory again (a fixture rebuilt before each run).
    void clear() const {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
};

// Capital letters, a length drawn from minlength..maxlength.
inline std::string randomword(std::mt19937& rng, int minlength, int maxlength) {
    std::uniform_int_distribution<int> letter('A', 'Z'), length(minlength, maxlength);
    std::string w;
    for (int n = length(rng); n > 0; --n) w.push_back(static_cast<char>(letter(rng)));
    return w;
}

// Characters drawn from letters, a length drawn from minlength..maxlength.
inline std::string randomword(std::mt19937& rng, int minlength, int maxlength, std::string_view letters) {
    std::uniform_int_distribution<int> length(minlength, maxlength);
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string w;
    for (int n = length(rng); n > 0; --n) w += letters[pick(rng)];
    return w;
}

// The bytes of a data file holding these records.
inline std::vector<std::uint8_t> encoderecords(std::span<const WordRecord> records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * WordRecordSize);
    for (const WordRecord& r : records) {
        const auto b = r.encode();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

inline void writerecords(const std::string& path, std::span<const WordRecord> records) {
    writefileatomically(path, encoderecords(records));
}

struct Times {
    double cpu = 0, wall = 0;
    Times& operator+=(const Times& t) {
        cpu += t.cpu;
        wall += t.wall;
        return *this;
    }
};

template <class F>
Times timed(F&& f) {
    const std::clock_t c0 = std::clock();
    const auto w0 = std::chrono::steady_clock::now();
    f();
    const auto w1 = std::chrono::steady_clock::now();
    return {static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC, std::chrono::duration<double>(w1 - w0).count()};
}

}  // namespace numerika::bench
