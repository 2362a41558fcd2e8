// numerika import --lexicon: a dictionary installed for the SWORD library
// stored in one step beside the words already there, and nothing twice.
#include "clifixture.h"
#include "records/DataFiles.h"

namespace numerika::test {
namespace {

class LexiconImportTest : public CliTest {};

TEST_F(LexiconImportTest, TheGreekDictionaryJoinsTheStoredWordsOnce) {
    store({word("MLK", 1, "King"), word("IAD", 2, "God")});
    const Outcome r = run({"import", "--lexicon", "strongs-greek"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The left-out entries by number, a run of them on one line.
    EXPECT_NE(r.out.find("StrongsGreek: 5624 entries, 5522 words, 102 left out:\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  G3203-G3302 (100 entries): no lemma (\"Not Used\")\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("5522 words added to numerika.dat; 0 already stored"), std::string::npos) << r.out;
    EXPECT_EQ(readbytes("numerika.dat").size(), (1 + 5522) * WordRecordSize);
    EXPECT_EQ(readbytes("numcalls.dat").size(), WordRecordSize);

    const Outcome again = run({"import", "--lexicon", "strongs"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("8674 words added to numerika.dat; 5522 already stored under their number"),
              std::string::npos)
        << again.out;
}

TEST_F(LexiconImportTest, AnUnknownDictionaryOrAFileBesideItChangesNothing) {
    store({word("MLK", 1, "King")});
    const auto before = snapshot();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", "--lexicon", "bdb"},
          std::vector<std::string>{"import", "--lexicon", "strongs", "in.txt"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("--lexicon"), std::string::npos) << r.err;
    }
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace numerika::test
