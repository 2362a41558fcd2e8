// numerika import --lexicon --refresh: the words a dictionary gave take its
// meanings and comment lines, the texts they had saved first in a new file
// beside the data base; every other record stays byte for byte.
#include "clifixture.h"
#include "records/CommentRecord.h"
#include "records/DataFiles.h"

namespace numerika::test {
namespace {

class LexiconRefreshTest : public CliTest {
protected:
    static WordRecord withlines(WordRecord r, int start, int count) {
        r.commentstart = start;
        r.commentcount = static_cast<std::int16_t>(count);
        return r;
    }
    static WordRecord deleted(WordRecord r) {
        r.markdeleted();
        return r;
    }
    WordRecord recordof(std::string_view file, int n) const {
        const Bytes bytes = readbytes(std::string(file));
        return WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(
            bytes.data() + static_cast<std::size_t>(n - 1) * WordRecordSize, WordRecordSize));
    }
    std::string line(int n) const {
        const Bytes bytes = readbytes("comment.dat");
        std::array<std::uint8_t, CommentRecordSize> b{};
        std::copy_n(bytes.begin() + (n - 1) * static_cast<std::ptrdiff_t>(CommentRecordSize), CommentRecordSize, b.begin());
        return std::string(CommentRecord::decode(b).trimmed());
    }
};

TEST_F(LexiconRefreshTest, OnlyTheDictionarysOwnWordsChangeAndTheirOldTextsAreSaved) {
    // Records 1 and 3 are the dictionary's words with old texts; 2 is the
    // user's own, 4 a word changed by the user at a number, 5 a deleted
    // one, and the Enochian record has a number but another language.
    store({withlines(word("LOGOS", 3, "WORD", "G3056"), 1, 2), word("MLK", 1, "KING"), word("ThEOS", 3, "GOD", "G2316"),
           withlines(word("AGAPEX", 3, "LOVE FEAST", "G26"), 3, 1), deleted(word("A", 3, "ALPHA", "G1")),
           word("LOGOS", 2, "ENOCHIAN", "G3056")},
          {"first old line", "second old line", "my own note"});
    writebytes("refresh-1.csv", Bytes{'m', 'i', 'n', 'e'});  // an earlier refresh's file
    const auto before = snapshot();

    const Outcome r = run({"import", "--lexicon", "strongs-greek", "--refresh"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("The replaced meanings and comment lines are in " + path("refresh-2.csv") + ".\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2 records refreshed; 1 at an entry's number left alone because the word differs; "
                         "0 already as the entry has it.\n"),
              std::string::npos)
        << r.out;

    EXPECT_EQ(readbytes("refresh-1.csv"), before.at("refresh-1.csv"));
    const Bytes saved = readbytes("refresh-2.csv");
    EXPECT_EQ(std::string(saved.begin(), saved.end()),
              "file,record,language,word,meaning,location,value1,value2,value3,value4,comments\r\n"
              "numerika.dat,1,Greek,LOGOS,WORD,G3056,373,0,0,0,\"first old line\nsecond old line\"\r\n"
              "numerika.dat,3,Greek,ThEOS,GOD,G2316,284,0,0,0,\r\n");

    // The refreshed records: the entry's meaning, its lines appended after
    // the old ones (which stay), every other field as it was.
    const WordRecord logos = recordof("numerika.dat", 1), theos = recordof("numerika.dat", 3);
    EXPECT_EQ(logos.meaningtext(), "SOMETHING SAID");
    EXPECT_EQ(theos.meaningtext(), "DEITY");
    EXPECT_EQ(logos.commentstart, 4);
    EXPECT_EQ(theos.commentstart, 4 + logos.commentcount);
    EXPECT_GE(logos.commentcount, 2);
    EXPECT_EQ(line(4).substr(0, 35), "l\xA2gos (log'-os): from G3004; someth");
    EXPECT_EQ(line(1), "first old line");
    EXPECT_EQ(readbytes("comment.dat").size(),
              (3u + logos.commentcount + theos.commentcount) * CommentRecordSize);
    EXPECT_EQ(logos.wordtext(), "LOGOS");
    EXPECT_EQ(logos.value1, 373);
    EXPECT_EQ(theos.locationtext(), "G2316");
    EXPECT_EQ(theos.value1, 284);
    // The others, byte for byte.
    const Bytes hebrewgreek = readbytes("numerika.dat"), old = before.at("numerika.dat");
    ASSERT_EQ(hebrewgreek.size(), old.size());
    for (const int n : {2, 4, 5})
        EXPECT_TRUE(std::equal(old.begin() + (n - 1) * 84, old.begin() + n * 84, hebrewgreek.begin() + (n - 1) * 84))
            << "record " << n;
    EXPECT_EQ(readbytes("numcalls.dat"), before.at("numcalls.dat"));
    // The indexes follow the new meanings: a search by meaning finds them.
    const Outcome found = run({"find", "--meaning", "deity"});
    EXPECT_NE(found.out.find("ThEOS"), std::string::npos) << found.out << found.err;

    // A second refresh finds nothing to change: no file, no line added.
    const auto refreshed = snapshot();
    const Outcome again = run({"import", "--lexicon", "strongs-greek", "--refresh"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("0 records refreshed; 1 at an entry's number left alone because the word differs; "
                             "2 already as the entry has it.\n"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(again.out.find("refresh-3.csv"), std::string::npos) << again.out;
    EXPECT_EQ(snapshot(), refreshed);
}

TEST_F(LexiconRefreshTest, RefusedWhenTheOldLinesCannotBeSavedOrWithoutADictionary) {
    // Old lines past the end of comment.dat cannot be saved: nothing changes.
    store({withlines(word("LOGOS", 3, "WORD", "G3056"), 1, 3)}, {"only one line"});
    const auto before = snapshot();
    const Outcome cut = run({"import", "--lexicon", "strongs-greek", "--refresh"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("record 1 of numerika.dat (LOGOS, G3056) cannot be read whole; nothing was written"),
              std::string::npos)
        << cut.err;
    EXPECT_EQ(snapshot(), before);

    const Outcome alone = run({"import", "--refresh", "in.txt"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--refresh takes --lexicon"), std::string::npos) << alone.err;
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace numerika::test
