// numerika export and numerika import: CSV and JSON rows, records marked
// for deletion, the output file kept away from the data base, rows refused
// with their line and nothing written, the record limit, the writer lock,
// and a round trip that keeps every byte a text field can hold.
#include "clifixture.h"
#include "cli/ExportRows.h"
#include "cli/TextCodec.h"
#include "platform/WriterLock.h"
#include "records/IndexFiles.h"

namespace numerika::test {
namespace {

class ExportTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        WordRecord gone = word("ABA", 1, "Father");
        gone.markdeleted();
        WordRecord mlk = word("MLK", 1, "King, \"ruler\"", "PS10");
        mlk.commentstart = 1;
        mlk.commentcount = 2;
        store({mlk, gone, word("IAD", 2, "God")}, {"First line", " second, indented"});
    }
};

TEST_F(ExportTest, CsvQuotesWhereNeededAndLeavesDeletedRecordsOut) {
    const Outcome r = run({"export"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "file,record,language,word,meaning,location,value1,value2,value3,value4,comments\r\n"
              "numerika.dat,1,Hebrew,MLK,\"KING, \"\"RULER\"\"\",PS10,90,570,0,0,\"First line\n second, indented\"\r\n"
              "numcalls.dat,1,Enochian,IAD,GOD,,19,26,15,15,\r\n");
    const Outcome all = run({"export", "--include-deleted", "--file", "hebrew-greek"});
    EXPECT_NE(all.out.find("numerika.dat,2,Hebrew,\u2666ABA,FATHER,,4,0,0,0,\r\n"), std::string::npos) << all.out;
    EXPECT_EQ(all.out.find("numcalls.dat"), std::string::npos);
}

TEST_F(ExportTest, JsonIsOneArrayOfObjects) {
    const Outcome r = run({"export", "--format", "json", "--file", "enochian"});
    EXPECT_EQ(r.out,
              "[\n{\"file\":\"numcalls.dat\",\"record\":1,\"language\":\"Enochian\",\"word\":\"IAD\",\"meaning\":\"GOD\","
              "\"location\":\"\",\"value1\":19,\"value2\":26,\"value3\":15,\"value4\":15,\"comments\":\"\"}\n]\n");
}

// A column a method named, its value in each word's own language: the
// Greek word's standard is Greek, Hebrew methods leave it empty.
TEST_F(CliTest, ExportAddsAColumnForEachMethodNamed) {
    store({word("MLK", 1, "King"), word("IAO", 3, "Iao"), word("IAD", 2, "God")});
    const Outcome csv = run({"export", "--systems", "atbash,standard,milui,base-8,atbash"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "file,record,language,word,meaning,location,value1,value2,value3,value4,comments,"
              "atbash,standard,milui,base-8\r\n"
              "numerika.dat,1,Hebrew,MLK,KING,,90,570,0,0,,60,90,254,\r\n"
              "numerika.dat,2,Greek,IAO,IAO,,81,0,0,0,,,81,,\r\n"
              "numcalls.dat,1,Enochian,IAD,GOD,,19,26,15,15,,,,,26\r\n");
    const Outcome json = run({"export", "--format", "json", "--file", "enochian", "--systems", "base-8,hamerubah-haklali"});
    EXPECT_EQ(json.out,
              "[\n{\"file\":\"numcalls.dat\",\"record\":1,\"language\":\"Enochian\",\"word\":\"IAD\",\"meaning\":\"GOD\","
              "\"location\":\"\",\"value1\":19,\"value2\":26,\"value3\":15,\"value4\":15,\"comments\":\"\","
              "\"base-8\":26,\"hamerubah-haklali\":null}\n]\n");
    EXPECT_EQ(run({"export", "--systems", "roman"}).status, 2);
    EXPECT_EQ(run({"export", "--systems", ","}).status, 2);
}

TEST_F(ExportTest, OutputFileIsReplacedWholeAndNeverOneOfTheDataBase) {
    const auto before = snapshot();
    for (const std::string own : {"numerika.dat", "comment.dat", "hword.idx", "numerika.set", "saved.spl"}) {
        const Outcome r = run({"export", "-o", path(own)});
        EXPECT_EQ(r.status, 1) << own;
        EXPECT_NE(r.err.find("is a file of the data base"), std::string::npos) << r.err;
    }
    EXPECT_EQ(snapshot(), before);

    std::filesystem::create_directories(dir_ / "out");
    writetext("out/words.csv", "old");
    const Outcome r = run({"export", "-o", path("out/words.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string expected = run({"export"}).out;
    EXPECT_EQ(readbytes("out/words.csv"), Bytes(expected.begin(), expected.end()));
    EXPECT_FALSE(exists("out/words.csv.tmp"));
}

class ImportTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        store({word("MLK", 1, "King")});
    }
    Outcome import(const std::string& text, std::vector<std::string> options = {}) {
        writetext("in.txt", text);
        options.insert(options.begin(), "import");
        options.push_back(path("in.txt"));
        return run(options);
    }
};

TEST_F(ImportTest, RowsGoToTheirFilesWithComputedValuesAndFreshIndexes) {
    const Outcome r = import(
        "Word,language,meaning,location,value1,comments\n"
        "ADM,hebrew,man,GEN1,999,\"made of earth\"\n"
        "MADRIAX,2,heavens,,,\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 words added: 1 to numerika.dat, 1 to numcalls.dat.\n");

    const Outcome shown = run({"export"});
    EXPECT_NE(shown.out.find("numerika.dat,2,Hebrew,ADM,MAN,GEN1,45,605,0,0,made of earth\r\n"), std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("numcalls.dat,1,Enochian,MADRIAX,HEAVENS,,173,296,216,346,\r\n"), std::string::npos);
    // The indexes are what the rebuild writes.
    const Outcome check = run({"check"});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(run({"find", "--system", "hebrew", "45"}).out, "numerika.dat\t2\tADM\tMAN\tGEN1\tHebrew normal\t45\n");
}

TEST_F(ImportTest, NativeLettersJsonAndSkipExisting) {
    const Outcome r = import(R"([{"word": "שלום", "meaning": "peace"}, {"word": "MLK", "meaning": "KING"},
                             {"word": "λόγος", "language": 3, "comments": null}])",
                         {"--skip-existing"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 words added: 2 to numerika.dat, 0 to numcalls.dat; 1 already stored, left out.\n");
    const Outcome shown = run({"export"});
    EXPECT_NE(shown.out.find(",ShLVM,PEACE,,376,936,"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(",Greek,LOGOS,,,373,0,"), std::string::npos) << shown.out;
}

TEST_F(ImportTest, EmptyInputsBlankRowsLoneCrLineEndsAndUtf16) {
    const auto before = snapshot();
    for (const std::string text : {"[]\n", "file,record,language,word\r\n"}) {
        const Outcome r = import(text);
        EXPECT_EQ(r.status, 0) << text << r.err;
        EXPECT_EQ(r.out, "0 words added: 0 to numerika.dat, 0 to numcalls.dat.\n") << text;
    }
    // UTF-16 is named as such, not as a header without a word column.
    const Outcome utf16 = import(std::string("\xFF\xFEw\0o\0r\0d\0\n\0A\0\n\0", 16));
    EXPECT_EQ(utf16.status, 1);
    EXPECT_NE(utf16.err.find("in.txt: the text is UTF-16; save it as UTF-8"), std::string::npos) << utf16.err;
    EXPECT_EQ(snapshot(), before);
    // One object without its array is JSON that lacks the array.
    const Outcome object = import(R"({"word": "AB"})");
    EXPECT_EQ(object.status, 1);
    EXPECT_NE(object.err.find("in.txt:1: the JSON text does not start with ["), std::string::npos) << object.err;
    // A spreadsheet's empty rows hold no word.
    const Outcome blanks = import("word,meaning\r\nAB,x\r\n,\r\n\r\n,,\r\n");
    EXPECT_EQ(blanks.out, "1 word added: 1 to numerika.dat, 0 to numcalls.dat.\n") << blanks.err;
    // Lines ended by a CR alone are lines too, numbered as such.
    const Outcome cr = import("word,meaning\rAB,x\r\"C\rD\",y\rλש,z\r");
    EXPECT_EQ(cr.status, 1);
    EXPECT_NE(cr.err.find("in.txt:5: word: A Hebrew letter cannot be typed in a Greek word."), std::string::npos)
        << cr.err;
    EXPECT_EQ(import("word,meaning\rAB,x\rCD,y\r").out, "2 words added: 2 to numerika.dat, 0 to numcalls.dat.\n");
}

// Without a language column a word in Greek letters is a Greek word.
TEST_F(ImportTest, AWordInGreekLettersWithoutALanguageIsGreek) {
    const Outcome r = import("word,meaning\nλόγος,word\nשלום,peace\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const Outcome shown = run({"export"});
    EXPECT_NE(shown.out.find(",Greek,LOGOS,WORD,,373,0,0,0,"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(",Hebrew,ShLVM,PEACE,,376,936,0,0,"), std::string::npos) << shown.out;
}

// In an exported file a word of code page 437 characters is kept byte for
// byte (pi the glyph), while a Greek word typed among its rows is
// transliterated whole (pi the letter), as it is without the value columns.
TEST_F(ImportTest, ANativeWordInAnExportedFileIsTransliteratedWhole) {
    const Outcome r = import("word,language,meaning,value1\nἀγάπη,greek,love,\nπAB,greek,glyph,\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const Outcome shown = run({"export"});
    EXPECT_NE(shown.out.find(",Greek,AGAPEt,LOVE,,93,0,0,0,"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(",Greek,πAB,GLYPH,,3,0,0,0,"), std::string::npos) << shown.out;
}

TEST_F(ImportTest, EveryRefusedRowIsReportedWithItsLineAndNothingIsWritten) {
    const auto before = snapshot();
    const std::string longcomment(6 * 70, 'x');
    const Outcome r = import("word,language,meaning,location,comments\n"
                         "AB,1,ok,,\n"
                         "\"A\nB\",7,x,,\n"                                       // line 3, two lines long
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE,1,,,\n"                    // line 5
                         "αβ,1,,,\n"                                                 // line 6
                         "AB,1,שלום,TOO LONG LOC,\n"                                 // line 7
                         "AB,1,,,\"" + longcomment + "\"\n");                        // line 8
    EXPECT_EQ(r.status, 1);
    for (const std::string line :
         {"in.txt:3: word: the control code U+000A is not allowed", "in.txt:3: language 7 is none of",
          "in.txt:5: word of 31 characters, more than 30",
          "in.txt:6: word: A Greek letter cannot be typed in a Hebrew word.",
          "in.txt:7: meaning: U+05E9 has no code page 437 form",
          "in.txt:7: location of 12 characters, more than 8", "in.txt:8: comment of 6 lines, more than 5",
          "5 rows refused; nothing was written"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    EXPECT_EQ(r.err.find("in.txt:2:"), std::string::npos);
    EXPECT_EQ(snapshot(), before);

    EXPECT_EQ(import("meaning\nx\n").status, 1);       // no word column
    EXPECT_EQ(import("word\n\"open\n").status, 1);     // a quote that does not close
    const Outcome after = import("word,meaning\nAB,x\n\"AB\"CD,y\n");
    EXPECT_EQ(after.status, 1);
    EXPECT_NE(after.err.find("in.txt:3: text after the closing quote"), std::string::npos) << after.err;
    const Outcome twice = import("word,Word\nAB,CD\n");
    EXPECT_EQ(twice.status, 1);
    EXPECT_NE(twice.err.find("in.txt:1: the column word is named twice"), std::string::npos) << twice.err;
    EXPECT_EQ(run({"import"}).status, 2);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ImportTest, ARowPastTheRecordLimitIsRefusedBeforeAnyWrite) {
    Bytes data;
    const auto b = word("W", 1).encode();
    for (int i = 0; i < MaxWordRecords - 1; ++i) data.insert(data.end(), b.begin(), b.end());
    writebytes("numerika.dat", data);
    const auto before = snapshot();
    const Outcome r = import("word,comments\nAB,note\nAC,note\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("numerika.dat would hold 32768 records, more than 32767; nothing was written."),
              std::string::npos) << r.err;
    EXPECT_EQ(snapshot(), before);  // not even the comment lines
    EXPECT_EQ(import("word\nAB\n").status, 0);
}

TEST_F(ImportTest, AWindowHoldingTheDataBaseStopsTheImport) {
    const auto before = snapshot();
    {
        const WriterLock window = WriterLock::acquire(dir_.string() + "/");
        ASSERT_TRUE(window.held());
        // The import runs as another process would, which does not inherit
        // this one's lock.
        ::unsetenv(WriterLockVariable);
        const Outcome r = import("word\nAB\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("This data base is open in another Numerika window (process " +
                             std::to_string(::getpid()) + "), which holds its lock numerika.lck."),
                  std::string::npos) << r.err;
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(import("word\nAB\n").status, 0);
}

// Comment lines with a byte that is converted or escaped at every place
// among plain letters, alone and as the first of two lines: each comments
// field comes out as UTF-8, quoted and escaped as its format wants.
TEST_F(CliTest, ExportConvertsAndEscapesACommentByteWhereverItStands) {
    const struct {
        char byte;
        std::string csv, json;  // its glyph in a CSV field and in a JSON string
        bool quotes;            // a CSV field that holds it is quoted
    } specials[] = {
        {'"', "\"\"", "\\\"", true},
        {',', ",", ",", true},
        {'\\', "\\", "\\\\", false},
        {'\0', std::string(1, '\0'), "\\u0000", false},
        {'\x1f', "\xE2\x96\xBC", "\xE2\x96\xBC", false},  // U+25BC
        {'\x7f', "\xE2\x8C\x82", "\xE2\x8C\x82", false},  // U+2302
        {'\x80', "\xC3\x87", "\xC3\x87", false},            // U+00C7
        {'\xff', "\xC2\xA0", "\xC2\xA0", false},            // U+00A0
    };
    std::vector<WordRecord> records;
    std::vector<std::string> comments, csvrows, jsonobjects;
    for (const auto& special : specials) {
        for (int k = 0; k < 10; ++k) {
            const std::string before(static_cast<std::size_t>(k), 'x'), after(20, 'y'), second(9, 'z');
            WordRecord r = word("AB", 1);
            r.commentstart = static_cast<std::int32_t>(comments.size() + 1);
            r.commentcount = k % 2 == 1 ? 2 : 1;
            comments.push_back(before + special.byte + after);
            std::string csv = before + special.csv + after, json = before + special.json + after;
            if (r.commentcount == 2) {
                comments.push_back(second + special.byte);
                csv += "\n" + second + special.csv;
                json += "\\n" + second + special.json;
            }
            if (special.quotes || r.commentcount == 2) csv = '"' + csv + '"';
            records.push_back(r);
            csvrows.push_back(",0,0," + csv + "\r\n");
            jsonobjects.push_back("\"comments\":\"" + json + "\"}");
        }
    }
    store(records, comments);
    const Outcome csv = run({"export"}), json = run({"export", "--format", "json"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(json.status, 0) << json.err;
    for (std::size_t i = 0; i < csvrows.size(); ++i) {
        EXPECT_NE(csv.out.find(csvrows[i]), std::string::npos) << i << ": " << csvrows[i];
        EXPECT_NE(json.out.find(jsonobjects[i]), std::string::npos) << i << ": " << jsonobjects[i];
    }
}

// Text fields holding every byte value: the word every code (case kept,
// the deleted mark included), meaning and location every code but the
// small letters (stored in capitals), comment lines every code; one record
// marked for deletion. Export, import into an empty data base and export
// again give the same rows.
TEST_F(CliTest, RoundTripKeepsEveryByteOfEveryTextField) {
    std::vector<WordRecord> records;
    std::vector<std::string> comments;
    std::string capitals;
    // Every byte but NUL, which an import refuses as the control code it is.
    for (int c = 1; c < 256; ++c)
        if (c < 'a' || c > 'z') capitals += static_cast<char>(c);
    for (int start = 0, k = 0; start < 256; start += 29, ++k) {
        std::string text;
        for (int c = std::max(start, 1); c < std::min(start + 29, 256); ++c) text += static_cast<char>(c);
        text += 'A';  // no trailing blank, which the field cannot tell from padding
        WordRecord r = word(text, 1 + k % 3, capitals.substr(static_cast<std::size_t>(k) * 29 % capitals.size(), 29) + "Z",
                            capitals.substr(static_cast<std::size_t>(k) * 7 % capitals.size(), 7) + "Z");
        if (k % 3 != 0) {
            std::string line;
            for (int c = 0; c < 75; ++c) line += static_cast<char>(std::max(1, (start + k + c * 3) % 256));
            comments.push_back(line + "Z");
            comments.push_back(std::string(1, static_cast<char>(k)) + "Z");
            r.commentstart = static_cast<std::int32_t>(comments.size() - 1);
            r.commentcount = 2;
        }
        records.push_back(r);
    }
    WordRecord marked = word("MLK", 1, "KING");
    marked.markdeleted();
    records.push_back(marked);
    store(records, comments);
    ASSERT_EQ(run({"check"}).status, 0) << run({"check"}).out;

    for (const std::string format : {"csv", "json"}) {
        const Outcome first = run({"export", "--include-deleted", "--format", format, "-o", path("first." + format)});
        ASSERT_EQ(first.status, 0) << first.err;
        const std::filesystem::path other = dir_ / ("other" + format);
        std::filesystem::create_directories(other);
        ASSERT_TRUE(writesettings(Settings{"A:", "B:", "", ""}, (other / "numerika.set").string()));
        MemorySink out, err;
        ASSERT_EQ(runcli(std::vector<std::string>{"import", "-C", other.string(), path("first." + format)}, out, err), 0)
            << err.bytes();
        MemorySink again, err2;
        ASSERT_EQ(runcli(std::vector<std::string>{"export", "--include-deleted", "--format", format, "-C", other.string()},
                         again, err2),
                  0);
        const Bytes original = readbytes("first." + format);
        EXPECT_EQ(std::string(original.begin(), original.end()), again.bytes()) << format;
    }
}

}  // namespace
}  // namespace numerika::test

namespace numerika::test {
namespace {

// Control codes in any field, a field far past its limit, and a JSON key
// given twice: each refused with its line, and nothing written.
TEST_F(ImportTest, ControlCodesHugeFieldsAndKeysGivenTwiceAreRefusedWithTheirLine) {
    const auto before = snapshot();
    const struct {
        std::string text;
        std::string refusal;
    } cases[] = {
        {std::string("word,meaning\nAB,fa\0ther\n", 23), "in.txt:2: meaning: the control code U+0000 is not allowed"},
        {"word,location\nAB,GEN\x01\n", "in.txt:2: location: the control code U+0001 is not allowed"},
        {"word,comments\nAB,\"one\ntwo\tthree\"\n", "in.txt:2: comments: the control code U+0009 is not allowed"},
        {"word,comments\n\nAB,\"" + std::string(10u << 20, 'x') + "\"\n",
         "in.txt:3: comments of 10485760 bytes, far more than it can hold"},
        {"word\n" + std::string(481, 'A') + "\n", "in.txt:2: word of 481 bytes, far more than it can hold"},
        {"[{\"word\":\"AB\",\n\"Word\":\"CD\"}]", "in.txt:2: the name word is given twice in one object"},
    };
    for (const auto& c : cases) {
        const Outcome r = import(c.text);
        EXPECT_EQ(r.status, 1) << c.refusal;
        EXPECT_NE(r.err.find(c.refusal), std::string::npos) << c.refusal << "\n" << r.err.substr(0, 300);
    }
    // Line breaks between comment lines stay allowed.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(import("word,comments\nAB,\"one\r\ntwo\"\n").status, 0);
}

}  // namespace
}  // namespace numerika::test

namespace numerika::test {
namespace {

// Standard output that takes the bytes but loses them at the end, as a
// closed pipe or a full disk does.
class LostOutput : public OutputSink {
public:
    bool write(std::string_view) override { return true; }
    bool finish() override { return false; }
};

TEST_F(ImportTest, AReportThatCannotBeWrittenStillSaysTheWordsAreStored) {
    writetext("in.txt", "word\nAB\n");
    LostOutput out;
    MemorySink err;
    EXPECT_EQ(runcli(std::vector<std::string>{"import", "-C", dir_.string(), path("in.txt")}, out, err), 1);
    EXPECT_EQ(err.bytes(), "numerika import: the words are stored, but this report of them could not be written\n");
    EXPECT_EQ(readbytes("numerika.dat").size(), 2 * WordRecordSize);
}

TEST_F(ImportTest, ALexiconImportChecksTheLockBeforeReadingAnything) {
    const WriterLock window = WriterLock::acquire(dir_.string() + "/");
    ASSERT_TRUE(window.held());
    ::unsetenv(WriterLockVariable);
    const Outcome r = run({"import", "--lexicon", "strongs"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "numerika import: This data base is open in another Numerika window (process " +
                         std::to_string(::getpid()) + "), which holds its lock numerika.lck. Nothing was read or written.\n");
}

}  // namespace
}  // namespace numerika::test
