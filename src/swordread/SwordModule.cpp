// readswordmodule: the module's .conf found in mods.d/ with SWConfig, its
// entries read with zStr, the store behind the zLD driver.
#include "swordread/SwordModule.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include <filemgr.h>
#include <lzsscomprs.h>
#include <swconfig.h>
#include <swlog.h>
#include <zipcomprs.h>
#include <zstr.h>

namespace numerika {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t IndexEntrySize = 8;  // zStr .idx: offset and size, 32-bit each

struct ModuleConfig {
    bool found = false;
    std::string driver, datapath, compression;
};

std::string valueof(sword::ConfigEntMap& section, const char* name) {
    const auto it = section.find(name);
    return it == section.end() ? std::string() : std::string(it->second.c_str());
}

bool sameletters(std::string a, std::string b) {
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(std::move(a)) == lower(std::move(b));
}

// The module's section in the first .conf of mods.d/ (in name order) that has it.
ModuleConfig findconfig(const std::string& swordpath, const std::string& name) {
    std::error_code ec;
    std::vector<fs::path> confs;
    for (const auto& e : fs::directory_iterator(fs::path(swordpath) / "mods.d", ec))
        if (e.path().extension() == ".conf") confs.push_back(e.path());
    std::sort(confs.begin(), confs.end());
    for (const fs::path& p : confs) {
        sword::SWConfig conf(p.c_str());
        auto& sections = conf.getSections();
        const auto it = sections.find(name.c_str());
        if (it == sections.end()) continue;
        return {true, valueof(it->second, "ModDrv"), valueof(it->second, "DataPath"),
                valueof(it->second, "CompressType")};
    }
    return {};
}

// The compressor zStr takes over (it deletes it), or none for an unknown kind.
std::unique_ptr<sword::SWCompress> compressorfor(const std::string& kind) {
    if (kind.empty() || sameletters(kind, "LZSS")) return std::make_unique<sword::LZSSCompress>();
    if (sameletters(kind, "ZIP")) return std::make_unique<sword::ZipCompress>();
    return nullptr;
}

// zStr::getText fills malloc'd buffers that it reallocates on each call.
struct TextBuffers {
    char* key = nullptr;
    char* text = nullptr;
    TextBuffers() = default;
    TextBuffers(const TextBuffers&) = delete;
    TextBuffers& operator=(const TextBuffers&) = delete;
    ~TextBuffers() {
        std::free(key);
        std::free(text);
    }
};

// Keeps the first error the library logs while it is installed (the
// library reports a block that does not decompress this way and goes on
// with an empty entry). The library's own log is swapped out and back
// directly, as its setter would delete the one it replaces.
class ErrorCatcher : public sword::SWLog {
public:
    ErrorCatcher() : previous_(sword::SWLog::getSystemLog()) {
        setLogLevel(sword::SWLog::LOG_ERROR);
        systemLog = this;
    }
    ErrorCatcher(const ErrorCatcher&) = delete;
    ErrorCatcher& operator=(const ErrorCatcher&) = delete;
    ~ErrorCatcher() override { systemLog = previous_; }
    void logMessage(const char* message, int level) const override {
        if (level <= sword::SWLog::LOG_ERROR && first_.empty()) first_ = message != nullptr ? message : "an error";
    }
    const std::string& first() const { return first_; }

private:
    sword::SWLog* previous_;
    mutable std::string first_;
};

std::string keyof(const char* raw) {
    std::string key = raw != nullptr ? raw : "";
    while (!key.empty() && (key.back() == '\r' || key.back() == '\n')) key.pop_back();
    return key;
}

}  // namespace

ModuleText readswordmodule(const std::string& swordpath, const std::string& name) {
    ModuleText out;
    const ModuleConfig config = findconfig(swordpath, name);
    if (!config.found) return out;
    out.found = true;
    if (!sameletters(config.driver, "zLD")) {
        out.error = name + " is a " + config.driver + " module; only compressed lexicons (zLD) are read";
        return out;
    }
    std::unique_ptr<sword::SWCompress> compressor = compressorfor(config.compression);
    if (!compressor) {
        out.error = name + " is compressed with " + config.compression + ", which is not read";
        return out;
    }
    // DataPath is relative to the SWORD directory ("./modules/.../dict").
    const std::string base = (fs::path(swordpath) / fs::path(config.datapath)).lexically_normal().string();
    std::error_code ec;
    for (const char* extension : {".idx", ".dat", ".zdx", ".zdt"})
        if (!fs::is_regular_file(base + extension, ec)) {
            out.damaged = "its file " + base + extension + " is missing";
            return out;
        }
    const std::uintmax_t indexsize = fs::file_size(base + ".idx", ec);
    if (ec || indexsize % IndexEntrySize != 0) {
        out.damaged = "its index " + base + ".idx holds " + std::to_string(indexsize) + " bytes, not whole entries";
        return out;
    }
    const ErrorCatcher errors;
    sword::zStr store(base.c_str(), static_cast<int>(sword::FileMgr::RDONLY), 200, compressor.release());
    TextBuffers buffers;
    out.indexed = static_cast<std::int64_t>(indexsize / IndexEntrySize);
    out.entries.reserve(static_cast<std::size_t>(out.indexed));
    for (std::int64_t i = 0; i < out.indexed && errors.first().empty(); ++i) {
        store.getText(static_cast<long>(i * IndexEntrySize), &buffers.key, &buffers.text);
        std::string key = keyof(buffers.key);
        if (key.empty() || buffers.text == nullptr || buffers.text[0] == '\0') {
            out.damaged = "entry " + std::to_string(i + 1) + " of its index gives " + (key.empty() ? "no key" : "no text");
            break;
        }
        // The index is in key order (the library searches it by halves):
        // a key before the one above it is a damaged pointer.
        if (!out.entries.empty() && key < out.entries.back().key) {
            out.damaged = "entry " + std::to_string(i + 1) + " of its index is out of key order";
            break;
        }
        ++out.positions;
        if (!out.entries.empty() && out.entries.back().key == key) continue;
        out.entries.push_back({std::move(key), buffers.text, {}});
    }
    if (out.damaged.empty() && !errors.first().empty()) out.damaged = errors.first();
    if (!out.damaged.empty()) out.entries.clear();
    return out;
}

}  // namespace numerika
