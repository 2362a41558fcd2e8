// Full data files for the benchmarks (2 x 32767 records): random words
// analysed as the Analyse screen does, written into a BenchDir with its
// settings file. Links nk_analysis and nk_records.
#pragma once

#include <random>
#include <string_view>
#include <vector>

#include "analysis/Analyse.h"
#include "benchfiles.h"
#include "records/DataFiles.h"

namespace numerika::bench {

constexpr int FullFile = 32767;

// How the words are drawn: the longest word (of Hebrew transliteration
// letters, from 2 letters), the meaning's length and letters (empty:
// capitals only) and a location every record gets.
struct FullWords {
    int longestword = 10;
    int shortestmeaning = 3, longestmeaning = 20;
    std::string_view meaningletters = {};
    std::string_view location = {};
};

// numerika.set and both data files, full: Hebrew with every fourth word
// Greek in numerika.dat, Enochian in numcalls.dat; the same words for the
// same shape in every run.
inline void writefulldatafiles(const BenchDir& workspace, const FullWords& shape) {
    writesettings(Settings{"A:", "B:", "", ""}, workspace.path("numerika.set"));
    std::mt19937 rng(11);
    for (int d = 1; d <= 2; ++d) {
        std::vector<WordRecord> records(FullFile);
        for (int r = 0; r < FullFile; ++r) {
            WordRecord& w = records[static_cast<std::size_t>(r)];
            w.language = d == 2 ? LanguageCode::Enochian : (r % 4 == 0 ? LanguageCode::Greek : LanguageCode::Hebrew);
            w.setword(randomword(rng, 2, shape.longestword, "ABGDHVZTIKLMNSOPQR"));
            w.setmeaning(shape.meaningletters.empty()
                             ? randomword(rng, shape.shortestmeaning, shape.longestmeaning)
                             : randomword(rng, shape.shortestmeaning, shape.longestmeaning, shape.meaningletters));
            if (!shape.location.empty()) w.setlocation(shape.location);
            analyseword(w);
        }
        writerecords(workspace.path(datafilename(d)), records);
    }
}

}  // namespace numerika::bench
