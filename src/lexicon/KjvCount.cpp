// countoccurrences: the KJV read verse by verse through the SWORD library,
// its raw markup scanned for the numbers.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include <swconfig.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include "lexicon/Occurrences.h"

namespace numerika {

namespace {

namespace fs = std::filesystem;

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The section name of the KJV with Strong's numbers among the .conf files
// of mods.d/ (in name order), or "" when none is installed.
std::string findkjv(const std::string& swordpath) {
    std::error_code ec;
    std::vector<fs::path> confs;
    for (const auto& e : fs::directory_iterator(fs::path(swordpath) / "mods.d", ec))
        if (e.path().extension() == ".conf") confs.push_back(e.path());
    std::sort(confs.begin(), confs.end());
    for (const fs::path& p : confs) {
        sword::SWConfig conf(p.c_str());
        for (auto& [name, section] : conf.getSections()) {
            bool kjv = lowered(name.c_str()) == "kjv", strongs = false;
            for (auto it = section.begin(); it != section.end(); ++it) {
                const std::string key = it->first.c_str(), value = it->second.c_str();
                if (key == "Abbreviation" && lowered(value) == "kjv") kjv = true;
                if (key == "Feature" && value == "StrongsNumbers") strongs = true;
            }
            if (kjv && strongs) return name.c_str();
        }
    }
    return {};
}

}  // namespace

Occurrences countoccurrences(const std::string& swordpath) {
    Occurrences out;
    const std::string name = findkjv(swordpath);
    if (name.empty()) return out;
    out.found = true;
    out.module = name;
    // Only this directory: the manager is given it as its one module path.
    sword::SWMgr manager(swordpath.c_str(), true, nullptr, false, false);
    sword::SWModule* module = manager.getModule(name.c_str());
    if (module == nullptr) {
        out.error = name + " is named in " + swordpath + "/mods.d but cannot be opened";
        return out;
    }
    std::unique_ptr<sword::VerseKey> key(dynamic_cast<sword::VerseKey*>(module->createKey()));
    if (!key) {
        out.error = name + " is not a Bible text";
        return out;
    }
    key->setIntros(false);
    key->setAutoNormalize(true);
    module->setKey(*key);
    for ((*module) = sword::TOP; !module->popError(); (*module)++) {
        const std::string markup = module->getRawEntry();
        if (markup.empty()) continue;
        std::string where;
        for (const std::string& number : strongsnumbersof(markup)) {
            Occurrence& o = out.bynumber[number];
            if (o.count++ == 0) {
                if (where.empty()) where = module->getKey()->getShortText();
                o.first = where;
            }
        }
    }
    return out;
}

}  // namespace numerika
