// Writes the seed corpus of every fuzz target: real files in the layouts
// the readers take, built with the system's own encoders, one file a seed,
// into <corpus>/<reader>/. Usage: fuzz_seedwriter <corpus dir> <source dir>.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../FuzzFiles.h"
#include "modulewire/Frames.h"
#include "modulewire/ModuleWire.h"
#include "records/PendingPack.h"
#include "shared/SharedBlock.h"
#include "platform/Handover.h"
#include "platform/TextFile.h"
#include "records/CommentRecord.h"
#include "records/IndexFiles.h"
#include "records/WordRecord.h"

using namespace numerika;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Takes the left side by value and appends to that copy, so a chain such as head + lines leaves
// its named operands unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each group method builds inputs from the two sample word lists and hands them to seed, whose
// reader argument is the folder of the target that takes them. The bytes must follow the layout
// that target takes apart, so a change to a target's input layout needs the same change here.
class SeedWriter {
public:
    explicit SeedWriter(fs::path corpus) : corpus(std::move(corpus)) {}

    // No group reads what another wrote, so their order is free. Only the screen files need the
    // source directory.
    void writeall(const fs::path& source) {
        datafiles();
        commentfiles();
        indexfiles();
        specialindexes();
        settingsfiles();
        screenfiles(source);
        sortoptions();
        sharedblocks();
        handovers();
        keysequences();
        packmarkers();
        listings();
        transliterations();
        modulestreams();
    }

private:
    fs::path corpus;

    // Binary mode keeps line ends and control bytes as given. A second run replaces seeds of the
    // same name, but files left under other names stay in the folder.
    void seed(const std::string& reader, const std::string& name, const Bytes& bytes) {
        fs::create_directories(corpus / reader);
        std::ofstream out(corpus / reader / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // String literals land here. One passed directly ends at its first zero byte; a std::string
    // built with a length keeps such bytes.
    void seed(const std::string& reader, const std::string& name, const std::string& text) {
        seed(reader, name, Bytes(text.begin(), text.end()));
    }

    // The start is the number of the word's first comment line, counted from 1: start 3 with count
    // 1 means the third line alone. Start 0 with count 0 goes with a word that has no comments.
    static WordRecord word(const char* text, std::int16_t language, std::int16_t v1, std::int16_t v2,
                           std::int32_t start, std::int16_t count) {
        WordRecord r;
        r.setword(text);
        r.setmeaning("MEANING OF " + std::string(text));
        r.language = language;
        r.value1 = v1;
        r.value2 = v2;
        r.setlocation("GEN 1");
        r.commentstart = start;
        r.commentcount = count;
        return r;
    }
    static Bytes bytesof(const WordRecord& r) {
        const auto b = r.encode();
        return Bytes(b.begin(), b.end());
    }
    // Records follow each other without separators, 84 bytes each, so record n begins at byte 84 x
    // (n - 1).
    static Bytes records(const std::vector<WordRecord>& words) {
        Bytes out;
        for (const auto& w : words) out = out + bytesof(w);
        return out;
    }
    // Each line becomes one record of 76 bytes whatever its text length, which is what lets a word
    // find its lines by number.
    static Bytes comments(const std::vector<std::string>& lines) {
        Bytes out;
        for (const auto& l : lines) {
            const auto b = CommentRecord::fromtext(l).encode();
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    }
    // Entries are record numbers from 1, two bytes each with the low byte first. A special index
    // carries its signature as one more entry at the end.
    static Bytes index(const std::vector<std::int16_t>& entries) { return encodeindex(entries); }
    static Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
    // The number and order of the parts belong to the target: termindex, for one, splits its input
    // into two, the index first and the data file second.
    static Bytes join(const std::vector<Bytes>& parts) { return fuzz::joininput(parts); }

    // Four Hebrew/Greek words: record 1..4 with words B, A, MLK, ALP.
    const std::vector<WordRecord> hebrew = {word("BRAShITh", 1, 913, 1913, 1, 2), word("ABGD", 1, 10, 0, 0, 0),
                                            word("MLK", 1, 90, 530, 3, 1), word("LOGOS", 3, 373, 0, 4, 5)};
    const std::vector<WordRecord> enochian = {word("MADRIAX", 2, 321, 145, 0, 0), word("OL", 2, 22, 17, 9, 1)};

    void datafiles() {
        seed("datafile", "empty", Bytes{});
        seed("datafile", "one", bytesof(hebrew[0]));
        seed("datafile", "four", records(hebrew));
        Bytes partial = records(hebrew);
        // Keeps three whole records and 50 bytes of the fourth, 302 bytes in all. The same buffer
        // is then cut to 272, so the larger size has to come first: growing it again would add
        // zeros instead of record bytes.
        partial.resize(84 * 3 + 50);
        seed("datafile", "three_and_50_bytes", partial);
        partial.resize(84 * 3 + 20);
        seed("datafile", "three_and_20_bytes", partial);
        // The mark goes on a copy, since the sample list is const and the later groups use it
        // unmarked.
        WordRecord marked = hebrew[2];
        marked.markdeleted();
        seed("datafile", "deleted_mark", records({hebrew[0], marked}));
        seed("datafile", "enochian", records(enochian));
    }

    // The first 84 bytes are the word record that says which lines to read; what follows is the
    // comment file itself.
    void commentfiles() {
        const Bytes lines = comments({"In the beginning", "the first word", "king", "word of the Greek"});
        seed("commentfile", "two_lines", bytesof(hebrew[0]) + lines);
        seed("commentfile", "no_comments", bytesof(hebrew[1]) + lines);
        seed("commentfile", "past_the_end", bytesof(enochian[1]) + lines);
        Bytes cut = lines;
        // Leaves 238 bytes: three whole lines and 10 bytes of the fourth, the very line at which
        // LOGOS starts its comments.
        cut.resize(76 * 3 + 10);
        seed("commentfile", "partial_line", bytesof(hebrew[3]) + cut);
        seed("commentfile", "empty_file", bytesof(hebrew[2]));
    }

    // A key part: the index pick byte, the type byte, a value, the text.
    static Bytes key(int pick, int type, std::int16_t value, const std::string& t) {
        // Going through the unsigned type first gives a negative value its two's complement bytes,
        // so the shift brings in no sign bits. The value 530 is stored as 0x12, 0x02.
        const auto u = static_cast<std::uint16_t>(value);
        return Bytes{static_cast<std::uint8_t>(pick), static_cast<std::uint8_t>(type),
                     static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)} +
               text(t);
    }

    // The parts are the index, the data file and the key. The index must list the records in the
    // order of the field its pick byte goes with, or a search for a key that is present could miss
    // it.
    void indexfiles() {
        const Bytes data = records(hebrew);
        // hword.idx in word order: ABGD, BRAShITh, LOGOS, MLK.
        seed("indexfile", "hword", join({index({2, 1, 4, 3}), data, key(0, 0, 0, "MLK")}));
        // AAA sorts before ABGD, the first word of the index, so the search has to end without a
        // match.
        seed("indexfile", "hword_missing_key", join({index({2, 1, 4, 3}), data, key(0, 0, 0, "AAA")}));
        // hsng.idx by value1: 10, 90, 373, 913.
        seed("indexfile", "hsng", join({index({2, 3, 4, 1}), data, key(1, 0, 373, "")}));
        // hfin.idx: only the records whose value2 is not 0.
        seed("indexfile", "hfin", join({index({3, 1}), data, key(2, 0, 530, "")}));
        // Of the four entries only the last names a record; 0, -1 and 99 lie outside the file's
        // 1..4.
        seed("indexfile", "bad_entries", join({index({0, -1, 99, 3}), data, key(0, 0, 0, "MLK")}));
        // Three entries make 6 bytes, and the added one makes 7, which leaves half an entry at the
        // end.
        Bytes odd = index({2, 1, 4});
        odd.push_back(1);
        seed("indexfile", "odd_length", join({odd, data, key(0, 0, 0, "A")}));
        seed("indexfile", "empty_index", join({Bytes{}, data, key(0, 0, 0, "A")}));
        // ewords.idx over the Enochian file: MADRIAX, OL.
        seed("indexfile", "ewords", join({index({1, 2}), records(enochian), key(3, 0, 0, "OL")}));
        // The key is only the beginning of both meanings, "MEANING OF MADRIAX" and "MEANING OF
        // OL", so it equals neither of them.
        seed("indexfile", "emn", join({index({1, 2}), records(enochian), key(8, 0, 0, "MEANING")}));
        seed("indexfile", "bad_number", join({index({1}), data, key(0xF0 + 10, 0, 0, "")}));
    }

    void specialindexes() {
        const Bytes data = records(hebrew);
        // Two matches of a meaning search of the Hebrew/Greek file: signature 258.
        seed("termindex", "meaning_258", join({index({3, 1, makesignature(1, RecordField::Meaning)}), data}));
        // The signature names data file 2, so the second part must hold the Enochian records
        // rather than the Hebrew ones.
        seed("termindex", "value1_516",
             join({index({2, makesignature(2, RecordField::Value1)}), records(enochian)}));
        // A signature alone is still a sound index: 2 bytes are one entry, less the signature
        // leaves 0 records.
        seed("termindex", "no_matches", join({index({makesignature(1, RecordField::Word)}), data}));
        // None of 0, 40 and -3 is a record of the four, yet the index is sound by its length and
        // opens.
        seed("termindex", "bad_entries",
             join({index({0, 40, -3, makesignature(1, RecordField::Location)}), data}));
        // An index of no bytes has no signature, and one of 3 bytes has an odd length; the target
        // expects a different status for each.
        seed("termindex", "empty", join({Bytes{}, data}));
        seed("termindex", "odd_length", join({Bytes{1, 2, 1}, data}));
    }

    void settingsfiles() {
        seed("settings", "crlf", "A:\r\nC:\r\nC:\\NUMERIKA\\\r\nC:\\NUMERIKA\\DATA\\\r\n");
        // The first item is "A:", since leading blanks are skipped and an unquoted item stops at
        // the comma. The quoted second one keeps its comma and blank, the third is empty, and the
        // fourth ends before ", old".
        seed("settings", "comma_and_quotes", "  A:,x\r\n\"C:, drive\"\r\n\"\"\r\n/home/words/, old\r\n");
        seed("settings", "lf_only", "A:\nB:\n./\n./data/\n");
        // Empty lines count as lines, so these settings are read with four empty values, while the
        // three lines of the next seed are refused.
        seed("settings", "empty_values", "\r\n\r\n\r\n\r\n");
        seed("settings", "three_lines", "A:\r\nB:\r\nC:\\\r\n");
        // The byte 0x1A stands before the last path, so how many lines are found depends on how
        // the reader treats that byte.
        seed("settings", "eof_mark", "A:\r\nB:\r\n\x1a\r\nC:\\\r\n");
    }

    void screenfiles(const fs::path& source) {
        const auto shipped = readfilebytes((source / "data" / "numerika.scr").string());
        // Without the shipped file this one seed is left out and the others are still written.
        if (shipped) seed("screenfile", "shipped", *shipped);
        std::string lf, wide;
        // 25 lines are the fewest the programs accept. The lines of 80 fit exactly, and those of
        // 120 must be cut; their bytes, 176 to 178, lie above ASCII.
        for (int r = 1; r <= 25; ++r) {
            lf += std::string(80, '-') + "\n";
            wide += std::string(120, static_cast<char>(176 + r % 3)) + "\r\n";
        }
        seed("screenfile", "lf_only", lf);
        seed("screenfile", "wide_lines", wide);
        // Three lines are too few, so both programs end with the message that names the file.
        seed("screenfile", "short", "one\r\ntwo\r\nthree\r\n");
        // The length 10 counts the bytes of the first line with its line end. The 24 empty lines
        // after it bring the file to the 25 needed, so the control bytes get as far as the
        // drawing.
        seed("screenfile", "control_bytes",
             std::string("\x01\x07\x1b[2J\x0c\x7f\r\n", 10) + std::string(24, '\n'));
    }

    void sortoptions() {
        for (const char* o : {"4", "5", "6", "7"})
            seed("sortoptions", std::string("option_") + o, std::string(o) + "\r\n");
        // In range but not whole, so it is a valid option that asks for no rebuild.
        seed("sortoptions", "fraction", " 6.5\r\n");
        // The item ends at the comma, so this reads as option 7.
        seed("sortoptions", "comma", "7,4\r\n");
        seed("sortoptions", "bad", "x\r\n");
        seed("sortoptions", "empty", "");
    }

    SharedBlock sampleblock() {
        // Lines are filled to their full 80 and 76 characters, the longest a decoded block may
        // hold. The menu choice is set after setupdefinitions, so that call cannot replace it.
        SharedBlock block;
        setupdefinitions(block);
        block.settings = Settings{"A:", "B:", "C:\\NUMERIKA\\", "C:\\NUMERIKA\\DATA\\"};
        for (int r = 0; r < ScreenFileLines; ++r)
            block.ScreenLines[static_cast<std::size_t>(r)] = std::string(80, '\xb0');
        block.WorkRecord = hebrew[2];
        block.CommentLines[0] = std::string(76, 'k');
        for (std::size_t i = 1; i < block.CommentLines.size(); ++i) block.CommentLines[i] = std::string(76, ' ');
        // The cursor agrees with itself: position 4 of the index 2, 1, 4, 3 is record 3, which is
        // MLK, the record stored beside it.
        block.cursor.datafile = 1;
        block.cursor.indexnumber = 1;
        block.cursor.count = 4;
        block.cursor.position = 4;
        block.cursor.recordnumber = 3;
        block.cursor.found = 1;
        block.cursor.record = hebrew[2];
        block.MainMenu.winspec.choice = 3;
        return block;
    }

    void sharedblocks() {
        const Bytes block = sampleblock().encode();
        // The first byte is the target's switch: an even one passes the rest on as it is, an odd
        // one has the target build the header.
        seed("sharedblock", "raw", Bytes{0} + block);
        // Drops the 14 header bytes (magic 4, version 2, size 4, checksum 4), because the target
        // puts its own in front. Size and checksum then fit the payload even after it was mutated.
        // A longer header would need a new offset here and below.
        seed("sharedblock", "framed_payload", Bytes{1} + Bytes(block.begin() + 14, block.end()));
        SharedBlock plain;
        setupdefinitions(plain);
        const Bytes fresh = plain.encode();
        seed("sharedblock", "framed_fresh", Bytes{1} + Bytes(fresh.begin() + 14, fresh.end()));
    }

    void handovers() {
        Handover h;
        // The cast keeps the low byte of the cell number, so the characters start again at 0 after
        // 255.
        for (std::size_t i = 0; i < h.cells.size(); ++i) h.cells[i] = Cell{static_cast<std::uint8_t>(i), 0x1E};
        h.cursorrow = 23;
        h.cursorcol = 40;
        // Round brackets matter here: this is 65 bytes of value 7, while braces would give the two
        // bytes 65 and 7.
        h.display = Bytes(65, 7);
        h.block = sampleblock().encode();
        const Bytes full = serialisehandover(h);
        seed("handover", "raw", Bytes{0} + full);
        // The framed form: display and block lengths, then what follows the header.
        const auto d = static_cast<std::uint16_t>(h.display.size());
        // Two bytes carry the length, so a block has to stay under 65536 bytes for the framed form
        // to describe it. The display's 65 becomes 0x41, 0x00.
        const auto b = static_cast<std::uint16_t>(h.block.size());
        const Bytes lengths{static_cast<std::uint8_t>(d & 0xFF), static_cast<std::uint8_t>(d >> 8),
                            static_cast<std::uint8_t>(b & 0xFF), static_cast<std::uint8_t>(b >> 8)};
        // The lengths take the place of the whole header, so the bytes after them must start
        // exactly at HandoverHeaderSize.
        seed("handover", "framed", Bytes{1} + lengths + Bytes(full.begin() + HandoverHeaderSize, full.end()));
        Handover empty;
        const Bytes small = serialisehandover(empty);
        seed("handover", "framed_empty",
             Bytes{1, 0, 0, 0, 0} + Bytes(small.begin() + HandoverHeaderSize, small.end()));
    }

    // A chunk of terminal input: the head byte (time step, length) and the bytes.
    static Bytes chunk(int step, const std::string& bytes) {
        // The length has only the low four bits, so a chunk holds at most 15 bytes; a longer one
        // would spill into the time step. Step 1 with "5D" gives the head byte 0x12.
        return Bytes{static_cast<std::uint8_t>((step << 4) | static_cast<int>(bytes.size()))} + text(bytes);
    }

    void keysequences() {
        const struct {
            const char* name;
            std::string bytes;
        } keys[] = {
            {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D"},
            {"ss3_arrows_and_f1", "\x1bOA\x1bOP\x1bOS"},
            {"f5_to_f10", "\x1b[15~\x1b[17~\x1b[21~"},
            {"ctrl_left_right", "\x1b[1;5D\x1b[1;5C"},
            {"home_end_pages", "\x1b[H\x1b[F\x1b[5~\x1b[6~"},
            {"linux_f1", "\x1b[[A\x1b[[E"},
            {"sgr_mouse", "\x1b[<0;10;5M"},
            {"sgr_release", "\x1b[<0;10;5m"},
            {"x10_mouse", "\x1b[M !!\x1b[M#!!"},
            {"utf8", "\xc3\xa9\xe2\x96\x91"},
            {"text", "MLK\r\x7f\t"},
        };
        for (const auto& k : keys) {
            // The leading 0 says that no sequence is taught; the chunks start right after it.
            Bytes input{0};
            std::string rest = k.bytes;
            while (!rest.empty()) {
                // Cuts at the 15 bytes a chunk can hold. The longest input above, f5_to_f10, is
                // exactly 15 bytes and still goes in one chunk.
                const std::string part = rest.substr(0, 15);
                input = input + chunk(1, part);
                rest.erase(0, part.size());
            }
            seed("keydecoder", k.name, input);
        }
        // A lone Escape, then a key well after the escape time; an escape
        // sequence split over two reads close together.
        seed("keydecoder", "lone_escape", Bytes{0} + chunk(0, "\x1b") + chunk(6, "a"));
        // Together the two chunks spell ESC [ 1 ; 5 D, the first sequence of ctrl_left_right, so
        // the decoder has to keep the unfinished part between reads.
        seed("keydecoder", "split_sequence", Bytes{0} + chunk(0, "\x1b[1;") + chunk(1, "5D"));
        // A terminal sequence learnt from terminfo: ESC [ 5 ^ (rxvt Ctrl+PageUp) as scan 132.
        seed("keydecoder", "taught", Bytes{1, 4} + text("\x1b[5^") + Bytes{132} + chunk(1, "\x1b[5^"));
    }

    // A language code byte, then typed text.
    void transliterations() {
        // The texts are plain C strings, so none of them may contain a zero byte.
        const struct {
            const char* name;
            std::uint8_t language;
            const char* text;
        } words[] = {
            {"hebrew_pointed", 1, "\xd7\x91\xd6\xb0\xd6\xbc\xd7\xa8\xd6\xb5\xd7\x90\xd7\xa9\xd6\xb4\xd7\x81\xd7\x99\xd7\xaa"},
            {"hebrew_maqaf", 1, "\xd7\x9e\xd7\x94\xd6\xbe\xd7\x96\xd7\x90\xd7\xaa"},
            {"presentation_forms", 1, "\xef\xac\xaa\xef\xac\xa1\xef\xad\x8f"},
            {"greek_polytonic", 3, "\xe1\xbc\xb8\xce\xb7\xcf\x83\xce\xbf\xe1\xbf\xa6\xcf\x82"},
            {"greek_sampi", 3, "\xce\xb1\xcf\xa1"},
            {"greek_in_hebrew", 1, "\xd7\xa9\xce\xb1"},
            {"latin", 2, "MADRIAX Ts"},
            {"either", 0, "\xd7\xa9\xce\xb1 \xc3\xa9"},
        };
        for (const auto& w : words) seed("transliterate", w.name, Bytes{w.language} + text(w.text));
        // The same texts counted, with verses of the transliteration and code page 437 bytes.
        for (const auto& w : words) seed("countingmethods", w.name, Bytes{w.language} + text(w.text));
        seed("countingmethods", "verse", Bytes{1} + text("BRAShITh BRA ALHIM ATh HShMIM VATh HARTz:"));
        // The literal is split before "Et" because a hex escape takes in all hex digits that
        // follow: unsplit, the E would become part of the \xfa escape.
        seed("countingmethods", "pairs_and_marks", Bytes{3} + text("ThEOS|Ph{s-Om \"Ps\" \x80\xfa" "Et"));
    }

    // The last line gets its line end too, as in a file written line by line.
    static std::string marker(const std::vector<std::string>& lines, const char* end = "\r\n") {
        std::string out;
        for (const auto& l : lines) out += l + end;
        return out;
    }

    void packmarkers() {
        PendingPack all;
        // Each pair is the temporary first and the live file second. The target lays out no
        // numcalls.new, so the second pair stands for a rename that was already done.
        all.renames = {
            {"numerika.new", "numerika.dat"}, {"numcalls.new", "numcalls.dat"}, {"comment.new", "comment.dat"}};
        all.specialindexes = {1, 2};
        seed("packmarker", "all_three", marker(pendingpacklines(all)));
        // This local name hides the sample word list for the rest of the method, as the one for
        // comments below hides the method that builds comment lines.
        PendingPack hebrew;
        hebrew.renames = {{"numerika.new", "numerika.dat"}};
        hebrew.specialindexes = {1};
        seed("packmarker", "hebrew", marker(pendingpacklines(hebrew)));
        seed("packmarker", "hebrew_lf", marker(pendingpacklines(hebrew), "\n"));
        PendingPack comments;
        // No data file is named for clean-up, so both special indexes must still be there
        // afterwards.
        comments.renames = {{"comment.new", "comment.dat"}};
        seed("packmarker", "comments", marker(pendingpacklines(comments)));
        // These two are written by hand, since they are not what pendingpacklines gives for a
        // pack: one lacks the closing line, the other renames from a name outside the three known
        // pairs.
        seed("packmarker", "no_end", "NUMERIKA PENDING PACK 1\r\nrename numerika.new numerika.dat\r\n");
        seed("packmarker", "foreign_name", "NUMERIKA PENDING PACK 1\r\nrename ../x numerika.dat\r\nend\r\n");
    }

    // A listing job: key menu item, format, field byte (bit 0 the data file,
    // the rest 2 x (field code - 1) for a special index), first and last
    // (as offsets into the index), then the title.
    static Bytes job(int item, int format, int field, int first, int span, const std::string& title) {
        // Item and format count from 1 in the calls but are stored from 0, so item 10 becomes 9.
        // The zeros are the high bytes of the two offsets, which makes seven bytes before the
        // title.
        return Bytes{static_cast<std::uint8_t>(item - 1),
                     static_cast<std::uint8_t>(format - 1),
                     static_cast<std::uint8_t>(field),
                     static_cast<std::uint8_t>(first),
                     0,
                     static_cast<std::uint8_t>(span),
                     0} +
               text(title);
    }

    // What the module reader writes: a whole module, a missing one, a
    // damaged verdict, and one cut short in its second entry.
    void modulestreams() {
        ModuleText m;
        m.found = true;
        // Both numbers have to be equal for a module to count as whole. They may exceed the number
        // of entries, here 3 positions for 2 entries.
        m.indexed = 3;
        m.positions = 3;
        m.entries = {{"00001", "<entry n=\"H1\"><orth>ab</orth></entry>", {}},
                     {"00430", "<entry n=\"H430\"><orth>elohim</orth></entry>", {{"count", "2606"}}}};
        const std::string whole = encodemodule("StrongsHebrew", m);
        seed("modulewire", "whole", whole);
        // The stream has to be longer than 40 bytes; otherwise the subtraction wraps round and
        // substr returns it uncut.
        seed("modulewire", "cut", whole.substr(0, whole.size() - 40));
        seed("modulewire", "missing", encodemodule("StrongsHebrew", ModuleText{}));
        // The copy keeps its entries beside the verdict, and the target requires that none of them
        // is left after decoding.
        ModuleText damaged = m;
        damaged.damaged = "entry 3 of its index gives no text";
        seed("modulewire", "damaged", encodemodule("StrongsHebrew", damaged));
        Occurrences counts;
        counts.found = true;
        counts.module = "engKJV2006eb";
        counts.bynumber = {{"H430", {2605, "Gen 1:1"}}, {"G2316", {1359, "Matt 1:23"}}};
        // Counts travel as a module's entries, and the module name must be the one the target asks
        // for when it decodes.
        seed("modulewire", "occurrences", encodemodule("StrongsHebrew", moduleofoccurrences(counts)));
    }

    void listings() {
        const Bytes data = records(hebrew);
        const Bytes lines =
            comments({"In the beginning", "the first word", "king", "word of the Greek", "logos", "a", "b", "c"});
        // The word order ABGD, BRAShITh, LOGOS, MLK. Offsets 0 to 3 take in the whole index.
        const Bytes hword = index({2, 1, 4, 3});
        seed("listing", "compact_words", join({job(1, 1, 0, 0, 3, "Words"), hword, data, lines}));
        seed("listing", "medium_values", join({job(2, 2, 0, 1, 2, ""), index({2, 3, 4, 1}), data, lines}));
        seed("listing", "long_with_comments", join({job(1, 3, 0, 0, 3, "All of them"), hword, data, lines}));
        seed("listing", "compact_values", join({job(3, 1, 0, 0, 1, ""), index({3, 1}), data, lines}));
        seed("listing", "termindex_meaning",
             join({job(10, 1, 2, 0, 1, ""), index({3, 1, makesignature(1, RecordField::Meaning)}), data, lines}));
        seed("listing", "enochian_meanings",
             join({job(9, 3, 0, 0, 1, ""), index({1, 2}), records(enochian), lines}));
        // The second entry, 0, names no record, with sound entries on both sides of it.
        seed("listing", "bad_entry", join({job(1, 2, 0, 0, 3, ""), index({2, 0, 4, 3}), data, lines}));
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Both directories are required; with any other number of arguments nothing is written and the
    // exit code is 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus dir> <source dir>\n", argv[0]);
        return 2;
    }
    SeedWriter(argv[1]).writeall(argv[2]);
    return 0;
}
