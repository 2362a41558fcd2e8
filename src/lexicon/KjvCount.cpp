// countoccurrences: the KJV's verse store read in index order through the
// SWORD library's compressed-verse reader (no key stepping per verse), its
// raw markup scanned for the numbers.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <filemgr.h>
#include <swbuf.h>
#include <swconfig.h>
#include <versekey.h>
#include <zipcomprs.h>
#include <lzsscomprs.h>
#include <zverse.h>

#include "lexicon/Occurrences.h"

namespace numerika {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t VerseEntrySize = 10;  // .bzv: block 32-bit, offset 32-bit, size 16-bit
constexpr int MaxNumber = 99'999;

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct TextConfig {
    std::string name, datapath, compression, blocktype;
};

// The KJV with Strong's numbers among the .conf files of mods.d/ (in name
// order): a compressed Bible text (zText) named or abbreviated KJV with the
// feature StrongsNumbers.
std::optional<TextConfig> findkjv(const std::string& swordpath) {
    std::error_code ec;
    std::vector<fs::path> confs;
    for (const auto& e : fs::directory_iterator(fs::path(swordpath) / "mods.d", ec))
        if (e.path().extension() == ".conf") confs.push_back(e.path());
    std::sort(confs.begin(), confs.end());
    for (const fs::path& p : confs) {
        sword::SWConfig conf(p.c_str());
        for (auto& [name, section] : conf.getSections()) {
            bool kjv = lowered(name.c_str()) == "kjv", strongs = false, ztext = false;
            TextConfig c{name.c_str(), {}, {}, {}};
            for (auto it = section.begin(); it != section.end(); ++it) {
                const std::string key = it->first.c_str(), value = it->second.c_str();
                if (key == "Abbreviation" && lowered(value) == "kjv") kjv = true;
                if (key == "Feature" && value == "StrongsNumbers") strongs = true;
                if (key == "ModDrv" && lowered(value) == "ztext") ztext = true;
                if (key == "DataPath") c.datapath = value;
                if (key == "CompressType") c.compression = lowered(value);
                if (key == "BlockType") c.blocktype = lowered(value);
            }
            if (kjv && strongs && ztext) return c;
        }
    }
    return std::nullopt;
}

}  // namespace

Occurrences countoccurrences(const std::string& swordpath) {
    Occurrences out;
    const auto config = findkjv(swordpath);
    if (!config) return out;
    out.found = true;
    out.module = config->name;
    std::unique_ptr<sword::SWCompress> compressor;
    if (config->compression.empty() || config->compression == "zip") compressor = std::make_unique<sword::ZipCompress>();
    else if (config->compression == "lzss") compressor = std::make_unique<sword::LZSSCompress>();
    else {
        out.error = config->name + " is compressed with " + config->compression + ", which is not read";
        return out;
    }
    const int blocks = config->blocktype == "verse" ? VERSEBLOCKS : config->blocktype == "chapter" ? CHAPTERBLOCKS
                                                                                                   : BOOKBLOCKS;
    const fs::path base = (fs::path(swordpath) / fs::path(config->datapath)).lexically_normal();
    std::error_code ec;
    const std::uintmax_t ot = fs::file_size(base / "ot.bzv", ec);
    const std::uintmax_t nt = ec ? 0 : fs::file_size(base / "nt.bzv", ec);
    if (ec) {
        out.error = "the files of " + config->name + " are missing under " + base.string();
        return out;
    }
    // zVerse wants the directory with its separator.
    const sword::zVerse store((base.string() + "/").c_str(), static_cast<int>(sword::FileMgr::RDONLY), blocks,
                              compressor.release());

    // Counted by number in two tables, then gathered: far cheaper than a
    // map look-up for each of the 800 000 tagged words.
    struct Tally {
        int count = 0;
        char testament = 0;
        long index = 0;
    };
    std::vector<Tally> hebrew(MaxNumber + 1), greek(MaxNumber + 1);
    std::vector<TaggedNumber> numbers;
    sword::SWBuf text;
    for (char testament = 1; testament <= 2; ++testament) {
        const auto entries = static_cast<long>((testament == 1 ? ot : nt) / VerseEntrySize);
        for (long i = 0; i < entries; ++i) {
            long start = 0;
            unsigned short size = 0;
            unsigned long buffer = 0;
            store.findOffset(testament, i, &start, &size, &buffer);
            if (size == 0) continue;
            store.zReadText(testament, start, size, buffer, text);
            strongsnumbersof(std::string_view(text.c_str(), text.size()), numbers);
            for (const TaggedNumber& n : numbers) {
                if (n.number > MaxNumber) continue;
                Tally& t = (n.letter == 'H' ? hebrew : greek)[static_cast<std::size_t>(n.number)];
                if (t.count++ == 0) t.testament = testament, t.index = i;
            }
        }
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
            key.setIndex(t.testament == 1 ? t.index : static_cast<long>(ot / VerseEntrySize) - 1 + t.index);
            out.bynumber[std::string(1, letter) + std::to_string(n)] = {t.count, key.getShortText()};
        }
    }
    return out;
}

}  // namespace numerika
