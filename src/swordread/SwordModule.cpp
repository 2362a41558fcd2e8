// readswordmodule: the module's .conf found in mods.d/ with SWConfig, its
// entries read through CompressedLexicon, with the library's log watched.
#include "swordread/SwordModule.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <swconfig.h>

#include "swordread/CompressedLexicon.h"
#include "swordread/LibraryErrors.h"
#include "swordread/ModsDir.h"

namespace numerika {

namespace {

namespace fs = std::filesystem;

// Turns a module name into a ModuleText. It finds the module's section in mods.d/, checks the
// driver, the compression and the four data files, and only then opens the lexicon and walks its
// index. The outcome is told by fields: found stays false when no .conf has the section, error
// names a kind of module that is not read, and damaged says what is wrong with the data. Each
// check returns at once, so a later step can rely on the earlier ones.
struct ModuleConfig {
    bool found = false;
    std::string driver, datapath, compression;
};

// A key the section lacks gives an empty string, so a missing ModDrv or CompressType reaches the
// checks in readswordmodule as an empty value.
std::string valueof(sword::ConfigEntMap& section, const char* name) {
    const auto it = section.find(name);
    return it == section.end() ? std::string() : std::string(it->second.c_str());
}

// The module's section in the first .conf of mods.d/ (in name order) that has it.
ModuleConfig findconfig(const std::string& swordpath, const std::string& name) {
    for (const fs::path& p : conffiles(swordpath)) {
        sword::SWConfig conf(p.c_str());
        auto& sections = conf.getSections();
        const auto it = sections.find(name.c_str());
        if (it == sections.end()) continue;
        return {true, valueof(it->second, "ModDrv"), valueof(it->second, "DataPath"),
                valueof(it->second, "CompressType")};
    }
    return {};
}

}  // namespace

ModuleText readswordmodule(const std::string& swordpath, const std::string& name) {
    ModuleText out;
    const ModuleConfig config = findconfig(swordpath, name);
    if (!config.found) return out;
    out.found = true;
    out.source = name;
    if (!sameletters(config.driver, "zLD")) {
        out.error = name + " is a " + config.driver + " module; only compressed lexicons (zLD) are read";
        return out;
    }
    if (!CompressedLexicon::reads(config.compression)) {
        out.error = name + " is compressed with " + config.compression + ", which is not read";
        return out;
    }
    // DataPath is relative to the SWORD directory ("./modules/.../dict").
    const std::string base = (fs::path(swordpath) / fs::path(config.datapath)).lexically_normal().string();
    // The extensions are appended to base as text, since DataPath ends in the files' common stem:
    // "./modules/x/dict" under "/s" gives "/s/modules/x/dict.idx".
    for (const char* extension : {".idx", ".dat", ".zdx", ".zdt"}) {
        std::error_code ec;
        // The error_code overload reports failure through the status instead of throwing. The
        // not_found type is tested before ec below, so an absent file reads as missing and not as
        // unreachable.
        const fs::file_status status = fs::status(base + extension, ec);
        if (fs::is_regular_file(status)) continue;
        out.damaged = "its file " + base + extension +
                      (status.type() == fs::file_type::not_found ? " is missing"
                       : ec                                       ? " cannot be reached: " + ec.message()
                                                                  : " is not an ordinary file");
        return out;
    }
    const LibraryErrors errors;
    std::string why;
    std::optional<CompressedLexicon> lexicon = CompressedLexicon::open(base, config.compression, why);
    if (!lexicon) {
        out.damaged = why;
        return out;
    }
    out.indexed = lexicon->count();
    out.entries.reserve(static_cast<std::size_t>(out.indexed));
    // A message in the library's log ends the loop after the entry that caused it; that entry may
    // already be stored, but it is cleared below.
    for (std::int64_t i = 0; i < out.indexed && errors.first().empty(); ++i) {
        LexiconEntry e = lexicon->entry(i);
        const auto place = [i] { return "entry " + std::to_string(i + 1) + " of its index "; };
        if (!e.damage.empty() || e.key.empty() || e.text.empty()) {
            out.damaged = place() + (!e.damage.empty() ? e.damage : e.key.empty() ? "gives no key" : "gives no text");
            break;
        }
        // The index is in key order (the library searches it by halves):
        // a key before the one above it is a damaged pointer.
        if (!out.entries.empty() && e.key < out.entries.back().key) {
            out.damaged = place() + "is out of key order";
            break;
        }
        // Counts index positions, repeats included, while entries gets one element per key: keys
        // A, A, B give positions 3 and two entries, with the first A's text kept.
        ++out.positions;
        if (!out.entries.empty() && out.entries.back().key == e.key) continue;
        out.entries.push_back({std::move(e.key), std::move(e.text), {}});
    }
    // Damage found by the loop itself names the position, so it is kept over the library's
    // message.
    if (out.damaged.empty() && !errors.first().empty()) out.damaged = errors.first();
    // A damaged module hands back no partial list; indexed and positions keep their counts.
    if (!out.damaged.empty()) out.entries.clear();
    return out;
}

}  // namespace numerika
