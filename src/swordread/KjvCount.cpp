// countkjvoccurrences: the KJV's verses read in index order through
// CompressedVerses (no key stepping per verse), their raw markup scanned for
// the numbers; the first verses named by the library's VerseKey.
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <swconfig.h>
#include <localemgr.h>
#include <versekey.h>

#include "swordread/KjvCount.h"
#include "swordread/CompressedVerses.h"
#include "swordread/LibraryErrors.h"
#include "swordread/ModsDir.h"

namespace numerika {

namespace {

namespace fs = std::filesystem;

constexpr int MaxNumber = 99'999;

struct TextConfig {
    std::string name, datapath, compression;
};

// The KJV with Strong's numbers among the .conf files of mods.d/ (in name
// order): a compressed Bible text (zText) named or abbreviated KJV with the
// feature StrongsNumbers.
std::optional<TextConfig> findkjv(const std::string& swordpath) {
    for (const fs::path& p : conffiles(swordpath)) {
        sword::SWConfig conf(p.c_str());
        for (auto& [name, section] : conf.getSections()) {
            bool kjv = lowered(name.c_str()) == "kjv", strongs = false, ztext = false;
            TextConfig c{name.c_str(), {}, {}};
            for (auto it = section.begin(); it != section.end(); ++it) {
                const std::string key = it->first.c_str(), value = it->second.c_str();
                if (key == "Abbreviation" && lowered(value) == "kjv") kjv = true;
                if (key == "Feature" && value == "StrongsNumbers") strongs = true;
                if (key == "ModDrv" && lowered(value) == "ztext") ztext = true;
                if (key == "DataPath") c.datapath = value;
                if (key == "CompressType") c.compression = lowered(value);
            }
            if (kjv && strongs && ztext) return c;
        }
    }
    return std::nullopt;
}

}  // namespace

Occurrences countkjvoccurrences(const std::string& swordpath) {
    Occurrences out;
    const auto config = findkjv(swordpath);
    if (!config) return out;
    out.found = true;
    out.module = config->name;
    const fs::path base = (fs::path(swordpath) / fs::path(config->datapath)).lexically_normal();
    std::string why;
    std::optional<CompressedVerses> store = CompressedVerses::open(base.string(), config->compression, why);
    if (!store) {
        out.error = config->name + ": " + why;
        return out;
    }
    const LibraryErrors errors;
    // The verses are named in the English names the library is built with:
    // pointed at the module's own directory, which holds no locale files,
    // it reads none of the hundred or so translations it would otherwise
    // load (and the names do not follow the machine's). Set before any key
    // is made, as a key keeps the locale it was made with.
    sword::LocaleMgr::setSystemLocaleMgr(new sword::LocaleMgr(base.string().c_str()));  // the library owns it

    // The verse indexes hold one entry for each place of the versification
    // (the two testaments share the module heading): one cut to whole
    // entries, or emptied, would count every number after the cut as never
    // occurring.
    {
        sword::VerseKey last;
        last.setIntros(true);
        last.setPosition(sword::SW_POSITION(POS_BOTTOM));
        const std::int64_t places = last.getIndex() + 1, held = store->count(1) + store->count(2) - 1;
        if (store->count(1) == 0 || store->count(2) == 0 || held != places) {
            out.error = "damaged: " + config->name + ": its verse indexes hold " +
                        std::to_string(store->count(1) + store->count(2)) + " entries where the KJV has " +
                        std::to_string(places + 1);
            return out;
        }
    }

    // Counted by number in two tables, then gathered: far cheaper than a
    // map look-up for each of the 800 000 tagged words.
    struct Tally {
        int count = 0;
        char testament = 0;
        std::int64_t index = 0;
    };
    std::vector<Tally> hebrew(MaxNumber + 1), greek(MaxNumber + 1);
    std::vector<TaggedNumber> numbers;
    for (char testament = 1; testament <= 2; ++testament) {
        const std::int64_t entries = store->count(testament);
        for (std::int64_t i = 0; i < entries; ++i) {
            const std::optional<std::string_view> text = store->verse(testament, i, why);
            if (!text) {
                out.error = "damaged: " + config->name + ": " + why;
                return out;
            }
            if (text->empty()) continue;
            strongsnumbersof(*text, numbers);
            for (const TaggedNumber& n : numbers) {
                if (n.number > MaxNumber) continue;
                Tally& t = (n.letter == 'H' ? hebrew : greek)[static_cast<std::size_t>(n.number)];
                if (t.count++ == 0) t.testament = testament, t.index = i;
            }
        }
    }
    if (!errors.first().empty()) {
        out.error = "damaged: " + config->name + ": " + errors.first();
        return out;
    }
    // The first verse named only once per number.
    sword::VerseKey key;
    key.setIntros(true);
    for (const auto& [letter, table] : {std::pair<char, const std::vector<Tally>*>{'H', &hebrew}, {'G', &greek}}) {
        for (std::size_t n = 1; n < table->size(); ++n) {
            const Tally& t = (*table)[n];
            if (t.count == 0) continue;
            // The key's index runs on through both testaments, which share the
            // module heading at 0.
            key.setIndex(static_cast<long>(t.testament == 1 ? t.index : store->count(1) - 1 + t.index));
            out.bynumber[std::string(1, letter) + std::to_string(n)] = {t.count, key.getShortText()};
        }
    }
    return out;
}

}  // namespace numerika
