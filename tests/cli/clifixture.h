// A small data base in a temporary directory for the subcommands: its
// settings (DataPath empty, since the commands go into the directory with
// -C), words stored with the values analyseword gives, comment lines and
// the nine indexes rebuilt; and a run of a subcommand with both streams
// caught.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/Analyse.h"
#include "cli/Cli.h"
#include "common/TempDirTest.h"
#include "records/CommentRecord.h"
#include "records/IndexRebuild.h"

namespace numerika::test {

struct Outcome {
    int status = -1;
    std::string out, err;
};

class CliTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(writesettings(Settings{"A:", "B:", "", ""}, path("numerika.set")));
    }

    // A word analysed as the Analyse screen does.
    static WordRecord word(std::string_view text, int language, std::string_view meaning = "",
                           std::string_view location = "") {
        WordRecord r = makeword(text, meaning, language, 0, 0, 0, 0, location);
        analyseword(r);
        return r;
    }

    // Writes both data files (the records of each language in order) and
    // comment.dat, then rebuilds every index.
    void store(const std::vector<WordRecord>& records, const std::vector<std::string>& comments = {}) {
        std::vector<WordRecord> files[2];
        for (const WordRecord& r : records) files[r.language == LanguageCode::Enochian ? 1 : 0].push_back(r);
        writebytes("numerika.dat", wordbytes(files[0]));
        writebytes("numcalls.dat", wordbytes(files[1]));
        writebytes("comment.dat", commentbytes(comments));
        rebuild();
    }

    void rebuild() {
        for (const IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian})
            ASSERT_EQ(rebuildgroup(settings(), g, [] { return std::size_t{1} << 21; }).status, RebuildStatus::Ok);
    }

    // numerika ARGS... with -C the directory added after the subcommand.
    Outcome run(std::vector<std::string> args, bool indir = true) const {
        if (indir) args.insert(args.begin() + 1, {"-C", dir_.string()});
        MemorySink out, err;
        Outcome r;
        r.status = runcli(args, out, err);
        r.out = out.bytes();
        r.err = err.bytes();
        return r;
    }

    // Every file of the directory with its bytes (the writer lock's file
    // and an import's input aside), to show that nothing changed.
    std::map<std::string, Bytes> snapshot() const {
        std::map<std::string, Bytes> files;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename() != "numerika.lck" && e.path().filename() != "in.txt")
                files[e.path().filename().string()] = readbytes(e.path().filename().string());
        return files;
    }
};

}  // namespace numerika::test
