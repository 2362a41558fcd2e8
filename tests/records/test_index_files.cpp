// Index files: openindexfile's checks and messages, the positioned read
// over damaged entries, special indexes and their signature, and
// deletespecialindexes across both data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RecordsFixture.h"
#include "platform/FileSystem.h"
#include "platform/ScriptedConsole.h"
#include "records/IndexCursor.h"
#include "records/IndexFiles.h"

namespace numerika {
namespace {

using test::Bytes;
using test::indexbytes;

// Follows an index from its bytes to the records it names: an index file is a list of 16-bit
// record numbers, and a position in it leads to an entry, which leads to a record of the open data
// file. SetUp stores three records in one data file and two in the other, which decides the
// entries that are valid. A standard index is tied to its data file by number, a special index by
// the signature in its last entry. The cursor carries both open files, and its count comes from
// whichever open set it last, so tests set it again before reading by position.
class IndexFiles : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        writebytes("numerika.dat", test::datafilebytes(3));
        writebytes("numcalls.dat", test::datafilebytes(2));
    }
    ScriptedConsole console;
    IndexCursor cursor;
};

TEST(StandardIndexTable, NamesDataFilesAndKeys) {
    for (int n = 1; n <= 9; ++n) {
        const StandardIndex* index = standardindex(n);
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index->number, n);
        EXPECT_EQ(index->datafile, n <= 3 ? 1 : 2) << n;
    }
    EXPECT_EQ(standardindex(0), nullptr);
    EXPECT_EQ(standardindex(10), nullptr);
    EXPECT_EQ(standardindex(3)->filename, "hfin.idx");
    EXPECT_EQ(standardindex(3)->key, RecordField::Value2);
    EXPECT_EQ(standardindex(9)->filename, "emn.idx");
    EXPECT_EQ(standardindex(9)->key, RecordField::Meaning);
}

// The field codes are what special indexes store: a wrong one would make a
// saved index key on another field when it is loaded.
TEST(RecordFieldCodes, AreTheSignatureNumbersBothWays) {
    // A signature is the data file number times 256 plus the field code, so data file 2 with code
    // 3 gives 515. The last check of the loop shows that the field comes back whatever the file
    // number adds.
    const struct {
        int code;
        RecordField field;
        bool text;
    } cases[] = {
        {1, RecordField::Word, true},    {2, RecordField::Meaning, true}, {3, RecordField::Location, true},
        {4, RecordField::Value1, false}, {5, RecordField::Value2, false}, {6, RecordField::Value3, false},
        {7, RecordField::Value4, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldcode(c.field), c.code);
        EXPECT_EQ(fieldofcode(c.code), c.field) << c.code;
        EXPECT_EQ(istextfield(c.field), c.text) << c.code;
        EXPECT_EQ(signaturefield(makesignature(2, c.field)), c.field) << c.code;
    }
    for (const int bad : {0, 8, -1, 256}) EXPECT_FALSE(fieldofcode(bad)) << bad;

    WordRecord r;
    r.setword("AB");
    r.setlocation("gen 1");
    r.value3 = -7;
    EXPECT_EQ(fieldtext(r, RecordField::Location), "GEN 1   ");  // the stored 8 bytes
    // Asking for the text of a number field, or the value of a text field, gives an empty string
    // or 0 and no error. Those are also possible contents, so a caller has to ask istextfield
    // first.
    EXPECT_EQ(fieldtext(r, RecordField::Value1), "");
    EXPECT_EQ(fieldvalue(r, RecordField::Value3), -7);
    EXPECT_EQ(fieldvalue(r, RecordField::Word), 0);
}

TEST_F(IndexFiles, OpenindexfileChecksTheDataFileAndWritesBothErrors) {
    writebytes("hword.idx", indexbytes({3, 1, 2}));
    writebytes("ewords.idx", indexbytes({2, 1}));
    ASSERT_EQ(opendatafile(console, settings(), cursor, 1), FileStatus::Ok);
    EXPECT_EQ(openindexfile(console, settings(), cursor, 1), FileStatus::Ok);
    EXPECT_EQ(cursor.indexnumber, 1);
    EXPECT_EQ(cursor.count, 3);  // count is still the data file's: the caller sets it
    EXPECT_EQ(cursor.index().entries(), 3);

    console.locate(10, 5);
    // Index 4 belongs to data file 2 while file 1 is open, so it is refused although "ewords.idx"
    // exists. The same call succeeds further down, once data file 2 is open.
    EXPECT_EQ(openindexfile(console, settings(), cursor, 4), FileStatus::IndexMismatch);
    EXPECT_EQ(console.row(10), "    Error: openindexfile -- file / index mismatch.");
    // The cursor takes the number asked for even when the open fails, so indexopen() and not
    // indexnumber tells whether there is an index to read.
    EXPECT_EQ(cursor.indexnumber, 4);
    EXPECT_FALSE(cursor.indexopen());  // the index open before was closed

    console.locate(12, 1);
    for (const int bad : {0, 11, -1}) {
        EXPECT_EQ(openindexfile(console, settings(), cursor, bad), FileStatus::BadFileNumber);
        EXPECT_EQ(cursor.indexnumber, bad);
        EXPECT_FALSE(cursor.indexopen());
    }
    // Each message moves the cursor to the start of the next row, so the three refusals fill rows
    // 12 to 14.
    for (int r = 12; r <= 14; ++r)
        EXPECT_EQ(console.row(r), "Error: openindexfile -- bad file number.") << r;
    EXPECT_TRUE(console.pauses().empty());  // neither message waits

    ASSERT_EQ(opendatafile(console, settings(), cursor, 2), FileStatus::Ok);
    EXPECT_EQ(openindexfile(console, settings(), cursor, 4), FileStatus::Ok);
    EXPECT_EQ(openindexfile(console, settings(), cursor, 5), FileStatus::Missing);
    EXPECT_FALSE(cursor.indexopen());
}

TEST_F(IndexFiles, PositionedReadReportsDamagedEntriesAndGoesOn) {
    // Entries: good, 0, negative, past the 3 records, good.
    writebytes("hsng.idx", indexbytes({2, 0, -7, 4, 3}));
    ASSERT_EQ(opendatafile(console, settings(), cursor, 1), FileStatus::Ok);
    ASSERT_EQ(openindexfile(console, settings(), cursor, 2), FileStatus::Ok);
    // The count is now 5, the number of positions, while the data file still has 3 records. The
    // entry 4 must be reported all the same, so entries are checked against the records in the
    // file and not against this count.
    cursor.count = static_cast<std::int16_t>(cursor.index().entries());
    struct Case {
        std::int64_t position;
        FileStatus status;
        std::int16_t recordnumber;
        std::int16_t value1;
    };
    // BadIndexEntry means that the position exists but its entry names no record; NoSuchEntry
    // means that the position itself lies outside 1 to 5. Both leave record number 0 and an empty
    // record, so nothing of the record read before remains.
    const Case cases[] = {
        {1, FileStatus::Ok, 2, 2},
        {2, FileStatus::BadIndexEntry, 0, 0},
        {3, FileStatus::BadIndexEntry, 0, 0},
        {4, FileStatus::BadIndexEntry, 0, 0},
        {5, FileStatus::Ok, 3, 3},
        {0, FileStatus::NoSuchEntry, 0, 0},
        {6, FileStatus::NoSuchEntry, 0, 0},
        {-1, FileStatus::NoSuchEntry, 0, 0},
    };
    for (const auto& c : cases) {
        cursor.position = 1;
        EXPECT_EQ(positionedread(cursor, c.position), c.status) << c.position;
        EXPECT_EQ(cursor.recordnumber, c.recordnumber) << c.position;
        EXPECT_EQ(cursor.record.value1, c.value1) << c.position;
        EXPECT_EQ(cursor.position, 1);  // the caller moves the position
    }
    EXPECT_NE(statusmessage(FileStatus::BadIndexEntry), "");
    // The index stays open here, but an entry is of no use without the data file it points into.
    cursor.closedata();
    EXPECT_EQ(positionedread(cursor, 1), FileStatus::NotOpen);
}

TEST_F(IndexFiles, APartialLastRecordIsReadThroughTheIndexWithAWarning) {
    Bytes data = test::datafilebytes(3);
    // 228 bytes are 2.7 records, so the count is 3 and entry 3 is valid. The 60 bytes left of
    // record 3 cover its word, which is why "W3" is still read.
    data.resize(84 * 2 + 60);
    writebytes("numerika.dat", data);
    writebytes("hword.idx", indexbytes({3, 1}));
    ASSERT_EQ(opendatafile(console, settings(), cursor, 1), FileStatus::Ok);
    ASSERT_EQ(openindexfile(console, settings(), cursor, 1), FileStatus::Ok);
    EXPECT_EQ(positionedread(cursor, 1), FileStatus::PartialRecord);
    EXPECT_EQ(cursor.recordnumber, 3);
    EXPECT_EQ(cursor.record.wordtext(), "W3");
}

TEST_F(IndexFiles, AnIndexOfOddLengthIsNotOpened) {
    Bytes odd = indexbytes({1, 2});
    odd.push_back(7);
    writebytes("hword.idx", odd);
    writebytes("hsng.idx", Bytes{});
    ASSERT_EQ(opendatafile(console, settings(), cursor, 1), FileStatus::Ok);
    EXPECT_EQ(openindexfile(console, settings(), cursor, 1), FileStatus::OddIndexLength);
    EXPECT_FALSE(cursor.indexopen());
    // An empty standard index is valid and has no entries.
    EXPECT_EQ(openindexfile(console, settings(), cursor, 2), FileStatus::Ok);
    EXPECT_EQ(cursor.index().entries(), 0);
    EXPECT_EQ(positionedread(cursor, 1), FileStatus::NoSuchEntry);
}

TEST_F(IndexFiles, SpecialIndexEndsWithItsSignature) {
    const std::vector<std::int16_t> entries{3, 1};
    // 1 * 256 + 2 = 258: data file 1 and the code of the meaning field.
    const std::int16_t sig = makesignature(1, RecordField::Meaning);
    EXPECT_EQ(sig, 258);
    ASSERT_TRUE(writespecialindex(path("temp.idx"), entries, sig));
    EXPECT_EQ(readbytes("temp.idx"), indexbytes({3, 1, 258}));  // 2 x (n + 1) bytes

    ASSERT_EQ(openspecialindex(cursor, path("temp.idx")), FileStatus::Ok);
    EXPECT_EQ(cursor.indexnumber, SpecialIndexNumber);
    // The file has three entries, but the signature is not counted.
    EXPECT_EQ(cursor.count, 2);
    const EntryRead s = readsignature(cursor);
    ASSERT_EQ(s.status, FileStatus::Ok);
    EXPECT_EQ(signaturedatafile(s.entry), 1);
    EXPECT_EQ(signaturefield(s.entry), RecordField::Meaning);
    // The data file is opened after the index, as the picker does.
    ASSERT_EQ(opendatafile(console, settings(), cursor, signaturedatafile(s.entry)), FileStatus::Ok);
    // opendatafile has just set the count to the 3 records of the data file, so it must be set
    // back to the 2 record entries. Position 3 does exist in the file, where it holds 258, and has
    // to be refused rather than taken for a record number.
    cursor.count = static_cast<std::int16_t>(cursor.recordentries());
    EXPECT_EQ(positionedread(cursor, 1), FileStatus::Ok);
    EXPECT_EQ(cursor.recordnumber, 3);
    // The signature is never read as a record entry.
    EXPECT_EQ(positionedread(cursor, 3), FileStatus::NoSuchEntry);

    const SignatureRead file = readsignaturefile(path("temp.idx"));
    EXPECT_EQ(file.status, FileStatus::Ok);
    EXPECT_EQ(file.signature, 258);
    EXPECT_EQ(file.recordentries, 2);
}

TEST_F(IndexFiles, DamagedSpecialIndexesAreRefused) {
    writebytes("empty.spl", Bytes{});
    Bytes odd = indexbytes({1, 513});
    odd.push_back(0);
    writebytes("odd.spl", odd);
    writebytes("only.spl", indexbytes({513}));  // a signature and no records: valid
    struct Case {
        const char* name;
        FileStatus status;
    };
    // "only.spl" comes last because the checks after the loop use the cursor as that open leaves
    // it: open, with a count of 0.
    const Case cases[] = {
        {"empty.spl", FileStatus::EmptySpecialIndex},
        {"odd.spl", FileStatus::OddIndexLength},
        {"none.spl", FileStatus::Missing},
        {"only.spl", FileStatus::Ok},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(openspecialindex(cursor, path(c.name)), c.status) << c.name;
        EXPECT_EQ(cursor.indexopen(), c.status == FileStatus::Ok) << c.name;
        EXPECT_EQ(readsignaturefile(path(c.name)).status, c.status) << c.name;
    }
    EXPECT_EQ(cursor.count, 0);
    // No data file is open in this test, yet the answer is NoSuchEntry and not NotOpen: the
    // position is checked first.
    EXPECT_EQ(positionedread(cursor, 1), FileStatus::NoSuchEntry);
}

TEST_F(IndexFiles, DeletespecialindexesRemovesOnlyTheirDataFilesIndexes) {
    for (int field = 1; field <= 7; ++field) {
        // 256 + field marks an index of data file 1 and 512 + field one of data file 2, so the
        // signature and not the name decides which call deletes it.
        writebytes("heb" + std::to_string(field) + ".spl", indexbytes({1, 256 + field}));
        writebytes("eno" + std::to_string(field) + ".spl", indexbytes({2, 1, 512 + field}));
    }
    writebytes("OLDDISK.SPL", indexbytes({1, 259}));  // upper case from an old disk
    writebytes("empty.spl", Bytes{});
    writebytes("hword.idx", indexbytes({1, 2, 3}));
    // This file ends in a valid signature for data file 1, so only its extension keeps it from
    // being deleted.
    writebytes("keep.spx", indexbytes({1, 257}));

    const SpecialIndexCleanup first = deletespecialindexes(settings(), 1);
    // The seven "heb" files and "OLDDISK.SPL", whose 259 is data file 1 with field 3. "empty.spl"
    // has no signature to tell its data file, so it is kept and reported as skipped.
    EXPECT_EQ(first.deleted.size(), 8u);
    EXPECT_EQ(first.skipped, std::vector<std::string>{"empty.spl"});
    for (int field = 1; field <= 7; ++field) {
        EXPECT_FALSE(exists("heb" + std::to_string(field) + ".spl")) << field;
        EXPECT_TRUE(exists("eno" + std::to_string(field) + ".spl")) << field;
    }
    EXPECT_FALSE(exists("OLDDISK.SPL"));
    EXPECT_TRUE(exists("empty.spl"));
    EXPECT_TRUE(exists("hword.idx"));
    EXPECT_TRUE(exists("keep.spx"));

    const SpecialIndexCleanup second = deletespecialindexes(settings(), 2);
    EXPECT_EQ(second.deleted.size(), 7u);
    for (int field = 1; field <= 7; ++field)
        EXPECT_FALSE(exists("eno" + std::to_string(field) + ".spl")) << field;
}

TEST_F(IndexFiles, DeletespecialindexesConsidersOnlyTheFirstFiftyNames) {
    // Each file is just a signature for data file 1 (257 = 256 + 1), so all 60 qualify and only
    // the limit can spare one.
    for (int k = 0; k < 60; ++k) writebytes("s" + std::to_string(k) + ".spl", indexbytes({257}));
    // Listed before the call, because the order of this listing decides which fifty names count as
    // the first.
    const auto listed = listfiles(path("*.spl"));
    ASSERT_EQ(listed.size(), 60u);
    const SpecialIndexCleanup done = deletespecialindexes(settings(), 1);
    EXPECT_EQ(done.deleted, std::vector<std::string>(listed.begin(), listed.begin() + 50));
    EXPECT_EQ(listfiles(path("*.spl")).size(), 10u);
}

TEST_F(IndexFiles, ReadindexfileTakesEveryWholeEntry) {
    writebytes("a.idx", indexbytes({1, -2, 32767}));
    IndexRead r = readindexfile(path("a.idx"));
    EXPECT_EQ(r.status, FileStatus::Ok);
    // The -2 comes back as stored: reading a whole index does not check its entries against a data
    // file, as positionedread does.
    EXPECT_EQ(r.entries, (std::vector<std::int16_t>{1, -2, 32767}));
    Bytes odd = indexbytes({5});
    odd.push_back(1);
    writebytes("b.idx", odd);
    r = readindexfile(path("b.idx"));
    EXPECT_EQ(r.status, FileStatus::OddIndexLength);
    // The three bytes give one whole entry, which is returned along with the error status. A
    // caller that looks only at the entries would miss the damage; openindexfile refuses such a
    // file altogether.
    EXPECT_EQ(r.entries, (std::vector<std::int16_t>{5}));
    EXPECT_EQ(readindexfile(path("c.idx")).status, FileStatus::Missing);
    const std::vector<std::int16_t> entries{4, 3, 2, 1};
    ASSERT_TRUE(writeindexfile(path("d.idx"), entries));
    // Four entries make 8 bytes: unlike writespecialindex, writeindexfile adds no signature.
    EXPECT_EQ(readbytes("d.idx"), indexbytes({4, 3, 2, 1}));
}

}  // namespace
}  // namespace numerika
