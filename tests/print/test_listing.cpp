// The listings byte for byte: page header, record lines of the five
// listings, page room, the closing form feed and Escape.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ScriptedConsole.h"
#include "print/Listing.h"
#include "printfixture.h"

using namespace numerika;
using namespace numerika::test;

namespace {

// One digit more or less here breaks the header comparisons, since a header ends with this rule
// line of 80 dashes.
const std::string Dashes(80, '-');
// A job carries its title at the full 76 characters, so the 18 characters of text are followed by
// 58 blanks. The listing is expected to centre the text without those trailing blanks.
const std::string DefaultTitle = pad("Numerika Data Base", 76);

// The same text is the default name in header(), so a test that passes Words as the key name can
// leave that argument out.
constexpr std::string_view Words = "Hebrew / Greek Words";

// Builds a job over index positions first to last, both included and counted from 1. The limits Ab
// and Ad only feed the "For:" line of the header; the records printed are chosen by first and
// last, so a test may use words outside these limits.
PrintJob job(std::string_view keyname, RecordField key, PrintFormat format, int first, int last,
             std::string title = DefaultTitle) {
    PrintJob j;
    j.keyname = keyname;
    j.key = key;
    j.format = format;
    j.first = first;
    j.last = last;
    j.lowlimit = "Ab";
    j.highlimit = "Ad";
    j.title = std::move(title);
    return j;
}

// What one run leaves behind: the exact bytes sent to the sink, and the listing's own account of
// how it ended.
struct Printed {
    std::string bytes;
    ListingResult result;
};

// Runs a listing to its end against a sink in memory. The source is taken by reference and keeps
// its entryreads count between calls, so a test that checks that count should run only one listing
// on the source.
Printed print(ScriptedConsole& console, const PrintJob& j, MemorySource& source, int indexnumber = 1) {
    MemorySink sink;
    Listing listing(console, j, indexnumber, source, sink);
    const ListingResult r = listing.run();
    return {sink.bytes(), r};
}

// The header of page 1 of a listing of index 1 from Ab to Ad on the
// console's default date.
std::string header(int page, bool withtitle, std::string_view name = "Hebrew / Greek Words",
                   std::string_view limits = "For: Ab to Ad") {
    // The header opens with an empty line, which makes it 5 lines with a title and 4 without; the
    // line indexes and page sums in the tests below rest on this. The title line is 84 wide: 33 +
    // 18 + 33.
    std::string out = crlf({""});
    if (withtitle) out += crlf({blanks(33) + "Numerika Data Base" + blanks(33)});
    // The date and the page number both start after 69 columns. The page field is written for one
    // digit with a blank after it, enough for the pages 1 and 2 that the tests ask for.
    return out + crlf({pad("Indexed on: " + std::string(name), 69) + "12-22-2026",
                       pad(limits, 69) + "Page  " + std::to_string(page) + " ", Dashes});
}

// The value starts after 5 + 30 + 4 + 30 + 5 = 74 columns. The caller passes it with its own
// blanks, such as " 6 " or "-40 ", because the sign takes the place of the leading blank. A
// meaning must be given in capitals, as the listing prints it.
std::string compactword(std::string_view word, std::string_view meaning, std::string_view value) {
    return blanks(5) + pad(word, 30) + blanks(4) + pad(meaning, 30) + blanks(5) + std::string(value);
}

std::size_t count(const std::string& s, char c) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), c)); }

}  // namespace

TEST(Listing, OneCompactWordRecordIsHeaderLineAndFormFeed) {
    ScriptedConsole console;
    MemorySource source;
    source.records = {makeword("Abba", "father", 1, 6)};
    const Printed run = print(console, job(Words, RecordField::Word, PrintFormat::Compact, 1, 1), source);
    // The form feed comes straight after the last CR LF and has no line end of its own.
    EXPECT_EQ(run.bytes, header(1, true) + crlf({compactword("Abba", "FATHER", " 6 ")}) + "\f");
    EXPECT_EQ(run.result.end, ListingEnd::Completed);
    EXPECT_EQ(console.row(22), "  Printing page number: 1");
}

// The title line is dropped altogether, not printed as an empty line, so the header shrinks from 5
// lines to 4 and the page has room for one more line.
TEST(Listing, AnAllBlankTitleLeavesOutTheTitleLine) {
    ScriptedConsole console;
    MemorySource source;
    source.records = {makeword("Abba", "father", 1, 6)};
    const Printed run = print(console, job(Words, RecordField::Word, PrintFormat::Compact, 1, 1, blanks(76)), source);
    EXPECT_EQ(run.bytes, header(1, false) + crlf({compactword("Abba", "FATHER", " 6 ")}) + "\f");
}

TEST(Listing, ATitleOf76CharactersIsCentredWithFourBlanksEachSide) {
    ScriptedConsole console;
    MemorySource source;
    source.records = {makeword("Abba", "father", 1, 6)};
    // 1 + 74 + 1 = 76 characters, the full title width. The distinct end characters show whether
    // either end was cut off.
    const std::string title = "<" + std::string(74, '=') + ">";
    const Printed run = print(console, job(Words, RecordField::Word, PrintFormat::Compact, 1, 1, title), source);
    EXPECT_EQ(outputlines(run.bytes)[1], "    " + title + "    ");
}

TEST(Listing, SpecialIndexHeaderNamesTheIndex) {
    ScriptedConsole console;
    MemorySource source;
    source.records = {makeword("Abba", "father", 1, 6)};
    PrintJob j = job("Special Index", RecordField::Word, PrintFormat::Compact, 1, 1);
    // With an index name set, the second header line shows that name in place of the limits,
    // although job() has still filled in Ab and Ad.
    j.indexname = "FATHERS.SPL";
    const Printed run = print(console, j, source, 10);
    EXPECT_EQ(run.bytes, header(1, true, "Special Index", "Index name: FATHERS.SPL") +
                             crlf({compactword("Abba", "FATHER", " 6 ")}) + "\f");
}

// The mark counts as one of the 30 characters of the word column, so the value stays in its place.
// In the literal, the escape \x04 ends before the Z because Z is not a hexadecimal digit; a word
// starting with A to F would be swallowed into the escape.
TEST(Listing, CompactMeaningsPutTheMeaningFirstAndMarkedWordsKeepCode4) {
    ScriptedConsole console;
    MemorySource source;
    WordRecord deleted = makeword("Zazas", "hidden", 2, -40);
    deleted.markdeleted();
    source.records = {deleted};
    const Printed run =
        print(console, job("Enochian Meanings", RecordField::Meaning, PrintFormat::Compact, 1, 1), source);
    EXPECT_EQ(run.bytes, header(1, true, "Enochian Meanings") +
                             crlf({blanks(5) + pad("HIDDEN", 30) + blanks(4) + pad("\x04Zazas", 30) + blanks(5) +
                                   "-40 "}) +
                             "\f");
}

TEST(Listing, CompactWordsLeaveAnEmptyLineAfterEvery8Records) {
    ScriptedConsole console;
    MemorySource source;
    // Nine records are the fewest that show a gap with a record after it. The values 1 to 9 keep
    // the value text at three characters.
    for (int k = 1; k <= 9; ++k) source.records.push_back(makeword("w" + std::to_string(k), "m", 1, k));
    const auto lines =
        outputlines(print(console, job(Words, RecordField::Word, PrintFormat::Compact, 1, 9), source).bytes);
    // 5 + 8 + 1 + 1 + 1 = 16. The form feed counts as a line because outputlines() keeps whatever
    // follows the last CR LF as a final entry.
    ASSERT_EQ(lines.size(), 5u + 8 + 1 + 1 + 1);  // header, 8, gap, 1, form feed
    EXPECT_EQ(lines[5 + 7], compactword("w8", "M", " 8 "));
    EXPECT_EQ(lines[5 + 8], "");
    EXPECT_EQ(lines[5 + 9], compactword("w9", "M", " 9 "));
}

// Sixty records overflow the first page in each of the four cases, so both the last record that
// fits and the first that does not can be looked up by name.
TEST(Listing, PageRoomOfCompactAndMediumPages) {
    struct Case {
        PrintFormat format;
        bool title;
        std::size_t recordsonpage1;
        std::size_t linesonpage1;
    };
    // Compact pages end once the count passes 60, medium pages when it
    // reaches 60; empty lines after every 8 compact records count too.
    for (const Case c : {Case{PrintFormat::Compact, true, 50, 61}, Case{PrintFormat::Compact, false, 51, 61},
                         Case{PrintFormat::Medium, true, 19, 62}, Case{PrintFormat::Medium, false, 19, 61}}) {
        SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(c.format) << " title " << c.title);
        ScriptedConsole console;
        MemorySource source;
        for (int k = 1; k <= 60; ++k) source.records.push_back(makeword("w" + std::to_string(k), "m", 3, 7));
        const std::string title = c.title ? DefaultTitle : blanks(76);
        const Printed run = print(console, job(Words, RecordField::Word, c.format, 1, 60, title), source);
        const std::string page1 = run.bytes.substr(0, run.bytes.find('\f'));
        // Compact with title: 5 header lines, 50 records and 6 gaps make 61; after 49 records the
        // count is 60, which does not yet end the page. Medium with title: a record takes 3 lines,
        // so 18 records give 5 + 54 = 59 and the 19th brings it to 62. Without a title both sums
        // start from 4.
        EXPECT_EQ(count(page1, '\n'), c.linesonpage1);
        // The blank after the number keeps the search exact: "w5 " is not found inside "w50 ". It
        // is there in the output because the word column is padded to 30.
        const std::string lastrecord = "w" + std::to_string(c.recordsonpage1) + " ";
        const std::string nextrecord = "w" + std::to_string(c.recordsonpage1 + 1) + " ";
        EXPECT_NE(page1.find(lastrecord), std::string::npos);
        EXPECT_EQ(page1.find(nextrecord), std::string::npos);
        // Page 2 starts with its own header and the next record; the last
        // page ends with a form feed too.
        const std::string page2 = run.bytes.substr(page1.size() + 1);
        // The page text is cut just after the form feed, so the new header, with its opening empty
        // line, must follow at once.
        EXPECT_TRUE(page2.starts_with(header(2, c.title)));
        EXPECT_NE(page2.find(nextrecord), std::string::npos);
        EXPECT_EQ(run.bytes.back(), '\f');
        // A form feed closes each page, the last included, so counting them gives the number of
        // pages.
        EXPECT_EQ(run.result.pages, static_cast<int>(count(run.bytes, '\f')));
        EXPECT_EQ(run.result.records, 60);
    }
}

// The type, third argument of makeword, picks the value line: 1 has the w/Final field, 3 does not,
// and 2 prints its four values under their own labels. Type 7 gets no value line, so only the pair
// and the closing empty line remain. Meanings and locations come out in capitals and words as
// stored; the meaning is set flush right in 30 columns.
TEST(Listing, MediumRecordsOfTheThreeLanguages) {
    ScriptedConsole console;
    MemorySource source;
    source.records = {makeword("ABG", "father", 1, 12345, 0, 0, 0, "gen1"),
                      makeword("logos", "word", 3, 373, 0, 0, 0, "jn1"),
                      makeword("Zir", "i am", 2, 1, 2, 3, -4, "19"), makeword("odd", "lang", 7, 5)};
    const Printed run = print(console, job(Words, RecordField::Word, PrintFormat::Medium, 1, 4), source);
    const std::string pair = "\\" + blanks(28) + "\\";
    EXPECT_EQ(run.bytes,
              header(1, true) +
                  crlf({pad("ABG", 30) + blanks(17) + blanks(24) + "FATHER",
                        // five digits in a four-place field push the line right
                        blanks(21) + "Value: %12345   w/Final:    0    Type:  1    Loc: GEN1    ", "",
                        pad("logos", 30) + blanks(17) + blanks(26) + "WORD",
                        blanks(37) + "Value:  373    Type:  3    Loc: JN1     ", "",
                        pad("Zir", 30) + blanks(17) + blanks(26) + "I AM",
                        "      A.S.    1   Octal:   2   Greek:   3   Heb. Equiv.:  -4    Loc: 19      ", "",
                        pad("odd", 30) + blanks(17) + blanks(26) + "LANG", ""}) +
                  "\f");
}

TEST(Listing, MediumByMeaningSwapsThePairAndValueKeysStartGroups) {
    ScriptedConsole console;
    MemorySource source;
    source.records = {makeword("a", "x", 3, 0), makeword("b", "y", 3, 5), makeword("c", "z", 3, 5)};
    const auto bymeaning = outputlines(
        print(console, job("Enochian Meanings", RecordField::Meaning, PrintFormat::Medium, 1, 1), source).bytes);
    // Only the order changes: the meaning now stands on the left and the word is flush right. The
    // word keeps its small letter and the meaning is still printed in capitals.
    EXPECT_EQ(bymeaning[5], pad("X", 30) + blanks(17) + blanks(29) + "a");

    const auto byvalue = outputlines(
        print(console, job("Hebrew / Greek Normal Values", RecordField::Value1, PrintFormat::Medium, 1, 3), source)
            .bytes);
    // The leading run of value 0 has no group line.
    EXPECT_EQ(byvalue[5], pad("a", 30) + blanks(17) + blanks(29) + "X");
    EXPECT_EQ(byvalue[8], " 5  " + std::string(40, '-'));
    EXPECT_EQ(byvalue[9], pad("b", 30) + blanks(17) + blanks(29) + "Y");
    EXPECT_EQ(byvalue[12], pad("c", 30) + blanks(17) + blanks(29) + "Z");
}

TEST(Listing, LongFormatPrintsTheCommentLines) {
    ScriptedConsole console;
    MemorySource source;
    // Comment numbers count from 1. The first record starts at comment 2 and takes 2 lines, so
    // "unrelated", comment 1, must not show up in the output.
    source.comments = {CommentRecord::fromtext("unrelated"), CommentRecord::fromtext("first line"),
                       CommentRecord::fromtext("second line")};
    source.records = {makeword("Ab", "father", 1, 3, 0, 0, 0, "", 2, 2),
                      makeword("Ad", "mist", 1, 5, 0, 0, 0, "", 3, 0)};  // count 0: no lines
    // The comment lines go between the value line and the empty line that closes the record,
    // indented by 3 and padded to 76.
    const Printed run = print(console, job(Words, RecordField::Word, PrintFormat::Long, 1, 2), source);
    EXPECT_EQ(run.bytes,
              header(1, true) +
                  crlf({pad("Ab", 30) + blanks(17) + blanks(24) + "FATHER",
                        blanks(21) + "Value:    3   w/Final:    0    Type:  1    Loc:         ",
                        "   " + pad("first line", 76), "   " + pad("second line", 76), "",
                        pad("Ad", 30) + blanks(17) + blanks(26) + "MIST",
                        blanks(21) + "Value:    5   w/Final:    0    Type:  1    Loc:         ", ""}) +
                  "\f");
}

TEST(Listing, CompactValuesGroupByTheKeyValue) {
    ScriptedConsole console;
    MemorySource source;
    // A value4 key groups by value4; value1 differs to show it is not used.
    source.records = {makeword("a", "m1", 2, 11, 0, 0, 0), makeword("b", "m2", 2, 12, 0, 0, 0),
                      makeword("c", "m3", 2, 13, 0, 0, 7), makeword("d", "m4", 2, 14, 0, 0, 7),
                      makeword("e", "m5", 2, 15, 0, 0, 12345)};
    const Printed run =
        print(console, job("Enochian Hebrew Sound Equiv.", RecordField::Value4, PrintFormat::Compact, 1, 5), source);
    // A record without a value in front: 7 blanks stand where a group's first record has its
    // 5-place value and 2 blanks. The full line is 7 + 31 + 10 + 32 = 80 wide. The meaning may
    // have at most 30 characters, as 30 - m.size() is unsigned and would wrap round.
    const auto member = [](std::string_view w, std::string_view m) {
        return blanks(7) + pad(w, 31) + blanks(10) + pad(blanks(30 - m.size()) + std::string(m), 32);
    };
    // The first record of a new group carries the value, which the caller passes already 5 places
    // wide ("    7", "12345"). The records after it in the group use member().
    const auto group = [](std::string_view v, std::string_view w, std::string_view m) {
        return std::string(v) + "  " + pad(w, 31) + blanks(10) + pad(blanks(30 - m.size()) + std::string(m), 32);
    };
    // a and b share value4 0 and, as the leading run, print no value. An empty line comes before
    // c, where the key changes to 7, and before e, where it changes to 12345; d repeats 7 and so
    // shows none.
    EXPECT_EQ(run.bytes, header(1, true, "Enochian Hebrew Sound Equiv.") +
                             crlf({member("a", "M1"), member("b", "M2"), "", group("    7", "c", "M3"),
                                   member("d", "M4"), "", group("12345", "e", "M5")}) +
                             "\f");
}

TEST(Listing, EscapeAfterTheFirstRecordEndsWithoutAFormFeed) {
    ScriptedConsole console;
    console.key(key::Escape);
    MemorySource source;
    source.records = {makeword("Ab", "x", 1, 3), makeword("Ad", "y", 1, 5)};
    const Printed run = print(console, job(Words, RecordField::Word, PrintFormat::Compact, 1, 2), source);
    EXPECT_EQ(run.bytes, header(1, true) + crlf({compactword("Ab", "X", " 3 ")}));
    EXPECT_EQ(run.result.end, ListingEnd::Cancelled);
    // The key is looked at before the next entry is fetched, so the second record is never read.
    EXPECT_EQ(source.entryreads, 1);
}

TEST(Listing, OtherKeysAreDroppedAndTheListingGoesOn) {
    ScriptedConsole console;
    console.keys({'x', key::F1});
    MemorySource source;
    source.records = {makeword("Ab", "x", 1, 3), makeword("Ad", "y", 1, 5), makeword("Ae", "z", 1, 5)};
    const Printed run = print(console, job(Words, RecordField::Word, PrintFormat::Compact, 1, 3), source);
    EXPECT_EQ(run.result.end, ListingEnd::Completed);
    EXPECT_EQ(run.result.records, 3);
    // Both keys must have been read from the script. Without this check, a listing that ignored
    // the keyboard would pass as well.
    EXPECT_TRUE(console.scriptdone());
}

// The two damages are met one at a time. The compact format does not read comments, so the first
// run passes over the bad comment number and stops at position 2, whose entry 40 is beyond the
// single record. The second run stays at position 1 but in the long format, and so reaches comment
// 9.
TEST(Listing, ADamagedIndexOrCommentFileEndsTheListingWithItsStatus) {
    ScriptedConsole console;
    MemorySource source;
    source.records = {makeword("Ab", "x", 1, 3, 0, 0, 0, "", 9, 1)};  // comment 9 is past the end
    source.entries = {1, 40};
    Printed run = print(console, job(Words, RecordField::Word, PrintFormat::Compact, 1, 2), source);
    EXPECT_EQ(run.result.end, ListingEnd::ReadFailed);
    EXPECT_EQ(run.result.status, FileStatus::BadIndexEntry);
    // The record printed before the damage was met still counts.
    EXPECT_EQ(run.result.records, 1);

    run = print(console, job(Words, RecordField::Word, PrintFormat::Long, 1, 1), source);
    EXPECT_EQ(run.result.end, ListingEnd::ReadFailed);
    EXPECT_EQ(run.result.status, FileStatus::CommentsPastEnd);
}

TEST(Listing, ALostWriteEndsTheListing) {
    struct FullDisk : OutputSink {
        int writes = 0;
        // The first two writes succeed and the third fails, as does any after it.
        bool write(std::string_view) override { return ++writes < 3; }
        bool finish() override { return false; }
    } sink;
    ScriptedConsole console;
    MemorySource source;
    for (int k = 0; k < 100; ++k) source.records.push_back(makeword("w", "m", 1, 1));
    // With 100 records to print, a listing that went on after the failed write would go far beyond
    // the 4 writes allowed below.
    const PrintJob j = job(Words, RecordField::Word, PrintFormat::Compact, 1, 100);
    Listing listing(console, j, 1, source, sink);
    const ListingResult r = listing.run();
    EXPECT_EQ(r.end, ListingEnd::WriteFailed);
    EXPECT_EQ(r.records, 1);
    EXPECT_LE(sink.writes, 4);  // later writes are not attempted
}

// No header and no form feed either: the output is empty, and the source is not asked for a single
// entry.
TEST(Listing, AFormatLeftWithEscapePrintsNothing) {
    ScriptedConsole console;
    MemorySource source;
    source.records = {makeword("Ab", "x", 1, 3)};
    const Printed run = print(console, job(Words, RecordField::Word, PrintFormat::None, 1, 1), source);
    EXPECT_EQ(run.bytes, "");
    EXPECT_EQ(source.entryreads, 0);
}

namespace {

// A device that takes at most perpush bytes each time it is handed some;
// 0: it takes nothing at all (an offline printer, a reader that never reads).
struct SlowDevice : OutputSink {
    std::size_t perpush = 0;
    // Bytes move from the front of held to the end of taken, so taken followed by held is at any
    // time everything written so far, in order.
    std::string held, taken;
    int pushes = 0;
    // Writing never fails here, however much is waiting; a slow device shows only through
    // backlog().
    bool write(std::string_view bytes) override {
        held += bytes;
        return true;
    }
    // Returns true even when nothing was taken: a device that is merely slow has not failed, and
    // the listing has to notice the standstill from the backlog.
    bool push() override {
        ++pushes;
        const std::size_t n = std::min(perpush, held.size());
        taken += held.substr(0, n);
        held.erase(0, n);
        return true;
    }
    std::size_t backlog() const override { return held.size(); }
    // Bytes still held make this fail, so a listing has to push until the backlog is gone before
    // it finishes.
    bool finish() override { return held.empty(); }
};

}  // namespace

TEST(Listing, ASlowDeviceIsWaitedForUntilItTookTheWholeListing) {
    MemorySource source;
    for (int k = 0; k < 2000; ++k) source.records.push_back(makeword("w", "m", 1, 1));
    const PrintJob j = job(Words, RecordField::Word, PrintFormat::Compact, 1, 2000);
    ScriptedConsole reference;
    // The same job into the memory sink gives the bytes to compare with; waiting for the device
    // must neither lose, repeat nor reorder any of them.
    const std::string expected = print(reference, j, source).bytes;
    // A record line is 77 characters and CR LF, so 2000 of them alone make 158,000 bytes. At 1000
    // bytes a push, that takes more than 150 pushes.
    ASSERT_GT(expected.size(), 150'000u);  // more than the device may hold back

    ScriptedConsole console;
    SlowDevice device;
    device.perpush = 1000;
    Listing listing(console, j, 1, source, device);
    const ListingResult r = listing.run();
    EXPECT_EQ(r.end, ListingEnd::Completed);
    EXPECT_EQ(device.taken, expected);
    EXPECT_EQ(device.backlog(), 0u);
    EXPECT_GT(device.pushes, 100);  // handed over piece by piece while the listing went on
}

// Escape typed while a slow device takes what the listing has left is heard
// while it takes it, not once it has taken everything: each record reads
// one key ('q', dropped), the Escape comes in the last wait.
TEST(Listing, EscapeWhileASlowDeviceTakesTheRestCancelsAtOnce) {
    MemorySource source;
    for (int k = 0; k < 100; ++k) source.records.push_back(makeword("w", "m", 1, 1));
    ScriptedConsole console;
    // One key for each record, so the Escape is the 101st key and cannot be read while records are
    // still being printed.
    for (int k = 0; k < 100; ++k) console.key('q');
    console.key(key::Escape);
    SlowDevice device;
    device.perpush = 100;
    Listing listing(console, job(Words, RecordField::Word, PrintFormat::Compact, 1, 100), 1, source, device);
    const ListingResult r = listing.run();
    EXPECT_EQ(r.end, ListingEnd::Cancelled);
    EXPECT_TRUE(console.scriptdone());
    // All the records were read, which shows that the Escape was met in the closing wait and not
    // between records.
    EXPECT_EQ(source.entryreads, 100);
    // Two pushes of 100 bytes, out of a listing of more than 7,900.
    EXPECT_LE(device.taken.size(), 200u);  // at most a push or two after the Escape
}

TEST(Listing, ADeviceTakingNothingFor10SecondsIsReportedUntilEscape) {
    MemorySource source;
    source.records = {makeword("Abba", "father", 1, 6)};
    const PrintJob j = job(Words, RecordField::Word, PrintFormat::Compact, 1, 1);
    ScriptedConsole console;
    // Text put under the notice beforehand, so that the end of the test can tell restored rows
    // from rows merely cleared.
    console.printat(23, 1, "row 23 before");
    console.printat(24, 1, "row 24 before");
    // perpush stays 0, so the backlog never shrinks.
    SlowDevice device;
    // The "ro" left from "row" shows that the notice keeps off the first two columns. The check
    // runs inside listing.run(), while the notice is on the screen.
    const auto notice = [](ScriptedConsole& c) {
        EXPECT_EQ(c.row(23), "ro The printer is not taking data.");
        EXPECT_EQ(c.row(24), "ro Press <ESC> to cancel the printout, any other key to wait again.");
    };
    const double start = console.clock().secondsSinceMidnight;
    double firstnotice = 0;
    // 'q' is read (and dropped) between records; the notice comes after
    // 10 s, 'x' waits 10 s more, Escape at the second notice cancels.
    console.key('q')
        .check([&](ScriptedConsole& c) {
            notice(c);
            // Stored through a reference while the listing runs, and compared only after run() has
            // returned.
            firstnotice = c.clock().secondsSinceMidnight - start;
        })
        .key('x')
        .check(notice)
        .key(key::Escape);
    Listing listing(console, j, 1, source, device);
    const ListingResult r = listing.run();
    EXPECT_EQ(r.end, ListingEnd::Cancelled);
    EXPECT_TRUE(console.scriptdone());
    // The notice may not come early, and may be late by less than a tenth of a second.
    EXPECT_GE(firstnotice, 10.0);
    EXPECT_LT(firstnotice, 10.1);
    // The 'x' starts a new full wait of 10 seconds, so the second notice, where Escape is read,
    // comes at 20 seconds or later.
    EXPECT_GE(console.clock().secondsSinceMidnight - start, 20.0);
    EXPECT_EQ(console.row(23), "row 23 before");  // the rows under the notice are back
    EXPECT_EQ(console.row(24), "row 24 before");
    EXPECT_EQ(device.taken, "");
}
