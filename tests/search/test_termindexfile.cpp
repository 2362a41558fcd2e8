// Saved special indexes on disk: the listing whatever the case, the check
// of a saved index before loading, "temp.idx" byte for byte, the name rule
// and saving under a name.
#include <gtest/gtest.h>

#include <filesystem>

#include "search/termindexfile.h"
#include "search/searchfixture.h"

namespace numerika {
namespace {

using test::Bytes;

// Each test writes small index files into the fixture's directory and then lists, checks, saves or
// reads them back through the functions under test. An index is a run of 16-bit numbers, low byte
// first, with the record entries first and the signature last. The signature is the data file
// number times 256 plus the field code, so 516 = 2 * 256 + 4 means data file 2, field 4.
class SpecialFile : public test::SearchDirTest {
protected:
    // A special index of these record entries and signature.
    void writespecial(const std::string& name, std::vector<std::int16_t> entries, std::int16_t signature) const {
        // entries is a by-value copy, so adding the signature leaves the caller's vector alone. An
        // empty list still gives a two-byte file holding only the signature.
        entries.push_back(signature);
        writebytes(name, encodeindex(entries));
    }
    // Directory order is unspecified, so listings of several names are sorted before they are
    // compared. The order is by byte, which puts capitals before small letters.
    std::vector<std::string> sorted(std::vector<std::string> v) const {
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(SpecialFile, ListingTakesEveryCaseOfTheExtensionButNoDirectoryNorOtherFiles) {
    // All seven files have the same valid contents, so only the name can decide which are listed.
    for (const char* n : {"light.spl", "DARK.SPL", "Mixed.Spl", "temp.idx", "hword.idx", "spl", "x.spl.bak"})
        writespecial(n, {1}, 257);
    std::filesystem::create_directory(path("folder.spl"));
    EXPECT_EQ(sorted(listspecialindexes(settings())), (std::vector<std::string>{"DARK.SPL", "Mixed.Spl", "light.spl"}));
}

TEST_F(SpecialFile, ListingStopsAtFiftyNames) {
    for (int i = 0; i < 53; ++i) writespecial("i" + std::to_string(i) + ".spl", {1}, 257);
    EXPECT_EQ(listspecialindexes(settings()).size(), 50u);
}

TEST_F(SpecialFile, CheckReadsTheSignatureAndRefusesDamagedIndexes) {
    writebytes("empty.spl", {});
    // The first four bytes alone would be a good index, entry 1 and signature 516; only the fifth
    // byte makes it damaged.
    writebytes("odd.spl", {1, 0, 4, 2, 9});
    writespecial("bare.spl", {}, 516);
    // From here each signature breaks one rule: data file 3, data file 0 (4 = 0 * 256 + 4), field
    // 0, field 8, and a negative number.
    writespecial("file3.spl", {1}, 3 * 256 + 1);
    writespecial("file0.spl", {1}, 4);
    writespecial("field0.spl", {1}, 256);
    writespecial("field8.spl", {1}, 256 + 8);
    writespecial("negative.spl", {1}, -258);
    writespecial("good.spl", {3, 1, 2}, 516);
    const struct {
        const char* name;
        SpecialIndexProblem problem;
    } cases[] = {
        {"missing.spl", SpecialIndexProblem::Missing},  {"empty.spl", SpecialIndexProblem::Empty},
        {"odd.spl", SpecialIndexProblem::OddLength},     {"bare.spl", SpecialIndexProblem::NoRecords},
        {"file3.spl", SpecialIndexProblem::BadSignature}, {"file0.spl", SpecialIndexProblem::BadSignature},
        {"field0.spl", SpecialIndexProblem::BadSignature}, {"field8.spl", SpecialIndexProblem::BadSignature},
        {"negative.spl", SpecialIndexProblem::BadSignature}, {"good.spl", SpecialIndexProblem::None},
    };
    for (const auto& c : cases) EXPECT_EQ(checkspecialindex(path(c.name)).problem, c.problem) << c.name;

    const SpecialIndexCheck good = checkspecialindex(path("good.spl"));
    EXPECT_EQ(good.signature, 516);
    EXPECT_EQ(good.datafile, 2);
    EXPECT_EQ(good.fieldcode, 4);
    // The file holds four numbers; the signature is not counted as a record entry.
    EXPECT_EQ(good.recordentries, 3);
}

TEST_F(SpecialFile, CheckRefusesMoreRecordEntriesThanADataFileHolds) {
    // The limit applies to the record entries without the signature: 32767 entries plus the
    // signature, 65536 bytes, still pass.
    writespecial("long.spl", std::vector<std::int16_t>(32768, 1), 257);
    writespecial("full.spl", std::vector<std::int16_t>(32767, 1), 257);
    EXPECT_EQ(checkspecialindex(path("long.spl")).problem, SpecialIndexProblem::TooLong);
    EXPECT_EQ(checkspecialindex(path("full.spl")).problem, SpecialIndexProblem::None);
}

TEST(SpecialIndexProblem, MessagesNameTheIndexAndFitTheRow) {
    EXPECT_EQ(specialindexproblem("DARK.SPL", SpecialIndexProblem::Empty), "Index DARK.SPL is empty; not loaded.");
    EXPECT_EQ(specialindexproblem("x", SpecialIndexProblem::None), "");
    // A name far longer than the row shows that the length limit covers the whole message, name
    // included.
    const std::string longname(200, 'n');
    for (auto p : {SpecialIndexProblem::Unreadable, SpecialIndexProblem::OddLength, SpecialIndexProblem::NoRecords,
                   SpecialIndexProblem::TooLong, SpecialIndexProblem::BadSignature})
        EXPECT_LE(specialindexproblem(longname, p).size(), 76u);
}

TEST(ValidIndexName, LettersDigitsAndTheSignsUpToEightCharacters) {
    // Trailing blanks don't count, but leading and inner ones make a name invalid. The literal
    // "\xC7" "A" is split because the hex escape would otherwise take the A as another digit.
    const struct {
        std::string_view name;
        bool valid;
    } cases[] = {
        {"LIGHT", true},      {"light", true},     {"Ab12", true},         {"12345678", true},
        {"(){}#$%^", true},   {"&!-_'~@", true},   {"LIGHT   ", true},     {"123456789", false},
        {"AB CD", false},     {" AB", false},      {"A.B", false},         {"A/B", false},
        {"..", false},        {"A*", false},       {"A?", false},          {"\xC7" "A", false},
        {"", false},          {"        ", false},  // empty: no file can be named by it
    };
    for (const auto& c : cases) EXPECT_EQ(validindexname(c.name), c.valid) << '"' << c.name << '"';
}

TEST_F(SpecialFile, TempIndexIsTheEntriesThenTheSignatureLittleEndian) {
    writebytes("temp.idx", Bytes(40, 0xFF));  // an older, longer one
    const std::vector<std::int16_t> entries{5, 2, 300};
    ASSERT_TRUE(writetempindex(settings(), entries, makesignature(2, RecordField::Value1)));
    // 300 is 0x012C, stored as 2C 01, and the signature 0x0204 as 04 02. Bytes left over from the
    // 40-byte file would make this comparison fail.
    EXPECT_EQ(readbytes("temp.idx"), (Bytes{5, 0, 2, 0, 0x2C, 0x01, 0x04, 0x02}));
    EXPECT_EQ(tempindexpath(settings()), path("temp.idx"));
    // Blanks on both sides are dropped, while the case of the name is kept.
    EXPECT_EQ(specialindexpath(settings(), "  Light  "), path("Light.spl"));
}

TEST_F(SpecialFile, SavingRenamesTempIndexAndReplacesTheIndexOfThatNameInAnyCase) {
    writespecial("temp.idx", {7, 8}, 258);
    ASSERT_TRUE(savetempindex(settings(), "Light"));
    EXPECT_FALSE(std::filesystem::exists(path("temp.idx")));
    EXPECT_EQ(readbytes("Light.spl"), (Bytes{7, 0, 8, 0, 2, 1}));

    // "LIGHT.SPL" from an old disk and "Light.spl" are one index to the user.
    writespecial("LIGHT.SPL", {1}, 257);
    // Both spellings can exist side by side only where the file system tells case apart.
    EXPECT_EQ(sorted(existingspecialindexes(settings(), "light")), (std::vector<std::string>{"LIGHT.SPL", "Light.spl"}));
    EXPECT_TRUE(existingspecialindexes(settings(), "dark").empty());
    writespecial("temp.idx", {9}, 259);
    ASSERT_TRUE(savetempindex(settings(), "light"));
    // Saving as "light" must remove both older spellings, or the listing would show more than one
    // name.
    EXPECT_EQ(listspecialindexes(settings()), (std::vector<std::string>{"light.spl"}));
    EXPECT_EQ(readbytes("light.spl"), (Bytes{9, 0, 3, 1}));
}

TEST_F(SpecialFile, SavingWithoutTempIndexFailsAndKeepsTheOldIndex) {
    writespecial("dark.spl", {4}, 258);
    // With no "temp.idx" to rename, the save has to fail before the old index is removed.
    EXPECT_FALSE(savetempindex(settings(), "dark"));
    EXPECT_EQ(readbytes("dark.spl"), (Bytes{4, 0, 2, 1}));
}

}  // namespace
}  // namespace numerika
