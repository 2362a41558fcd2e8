// The counting methods: one table of every way a word or a phrase is
// counted, per language. Screens, printouts and commands take a method's
// name, labels and stored field from here; a method that is one letter
// table is one row plus its table.
//
// The seven systems the data files store (Hebrew normal and with finals,
// Greek, the four Enochian ones) carry their field and index. Their values
// over a stored record are the record's fields (storedvalue); computed
// over a text they are the same numbers, without the 16-bit limit of a
// field (a word of at most 30 characters never reaches it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/RecordField.h"
#include "records/WordRecord.h"

namespace numerika {

namespace lettersplit {
struct LatinUnits;
}

// How a method counts. Table: each letter's number from the method's
// table, summed. The others are rules over the standard values.
enum class MethodRule : std::uint8_t {
    Table,
    WithFinals,   // the gadol total, or 0 when it equals the standard one
    Squares,      // perati
    Cubes,        // meshulash
    NameHidden,   // neelam: shemi minus standard
    PlusLetters,  // musafi
    PlusWords,    // kolel
    Building,     // boneh: each value times the letters from it to the end
    Following,    // haachor: each value times its position
    Squared,      // hamerubah-haklali: the standard total squared
    DigitalRoot,  // katan-mispari
};

// Where a stored system is kept: the record field and its standard index.
struct StoredSystem {
    RecordField field;
    std::int16_t indexnumber;    // 1..9, as in StandardIndexes
    std::string_view indexfile;  // "hfin.idx"
};

struct CountingMethod {
    std::string_view name;          // on the command line: "atbash", "hebrew-final"
    std::string_view alias;         // also accepted ("milui" for shemi), or empty
    std::int16_t language;          // LanguageCode
    std::string_view screenlabel;   // the Analyse screen and the command output, without colon
    std::string_view displaylabel;  // the record display
    std::string_view printlabel;    // the printout's record lines: the text before the number ("w/Final: ")
    std::string_view findlabel;     // the system column of find: "Hebrew final"
    std::string_view definition;    // one line for help texts
    MethodRule rule;
    std::span<const std::int32_t> table;  // by letter (see letters below), empty for a rule
    std::optional<StoredSystem> stored;

    bool isstored() const { return stored.has_value(); }
};

// Every method: Hebrew, then Greek, then Enochian; the stored ones of a
// language first, in the order of their fields.
std::span<const CountingMethod> countingmethods();
// The lists below are built once; a language outside 1..3 has none.
using MethodList = std::span<const CountingMethod* const>;
// The methods of a language (1..3), in that order.
MethodList methodsof(std::int16_t language);
// The stored systems of a language in field order (value1 first): what the
// screens show.
MethodList storedmethodsof(std::int16_t language);
// All seven stored systems, Hebrew, Greek, Enochian.
MethodList storedmethods();
// A method of a language by name or alias, nullptr when it has none.
const CountingMethod* findmethod(std::string_view name, std::int16_t language);
// The methods of every language with that name or alias ("standard" is
// Hebrew and Greek), in registry order.
std::vector<const CountingMethod*> methodsnamed(std::string_view name);
// The stored system kept in a field of a language's records, or nullptr.
const CountingMethod* storedmethod(std::int16_t language, RecordField field);

// A stored system's value in a record: the field as the record holds it.
std::int16_t storedvalue(const CountingMethod& method, const WordRecord& record);

// Letters. Each language numbers its letters from 0:
// Hebrew  א ב ג ד ה ו ז ח ט י ך כ ל ם מ ן נ ס ע ף פ ץ צ ק ר ש ת (27, each
//         final form before its letter);
// Greek   α β γ δ ε ζ η θ ι κ λ μ ν ξ ο π ρ σ τ υ φ χ ψ ω, then ϛ (F) and ϙ (Q);
// Enochian the order of its alphabet, BCKGDFAEMIYHLPQNXORZVUST.
inline constexpr std::size_t HebrewLetterCount = 27, GreekLetterCount = 26, EnochianLetterCount = 24;
std::size_t lettercount(std::int16_t language);
// A letter's unit in the transliteration ("Sh", "F"), empty past the last.
std::string_view lettername(std::int16_t language, std::uint8_t letter);

// A text split into words and letters for counting.
struct CountedWord {
    std::string transliteration;        // code page 437, as a stored word would hold it
    std::vector<std::uint8_t> letters;  // the letters that count, in order
};
struct CountedText {
    std::int16_t language = LanguageCode::Hebrew;
    std::string transliteration;     // the whole text in code page 437, separators kept
    std::vector<CountedWord> words;  // words with no counted letter are kept too
    bool ok = true;
    std::string error;  // why the text was refused, a sentence for the user
};

// The words of a text that hold a letter of its alphabet: what kolel adds
// to the standard value. A "word" of punctuation or of lower-case letters
// alone, which counts nothing, is no word.
std::size_t wordcount(const CountedText& text);

// Splits a text typed by the user (UTF-8, native letters or the Latin
// transliteration) into words at blanks, maqaf, paseq, hyphens and
// punctuation; geresh, gershayim and quote marks count nothing and split
// nothing. Without a language the text is counted in the alphabet of its
// first Hebrew or Greek letter, else as Hebrew. Final letters are judged
// at each word's last letter, or, for a Hebrew letter, by its own form.
// There is no length limit.
CountedText counttext(std::string_view utf8, std::optional<std::int16_t> language = std::nullopt);
// The same over code page 437 text in the transliteration, such as a
// stored word (a language outside 1..3 counts as Hebrew).
CountedText countcp437(std::string_view text, std::int16_t language);

// What counting a list of methods of one language needs, worked out once
// for the list: the letter tables the methods read (and no other), and the
// totals over the letters' standard values (squares, cubes, running and
// positional sums) only when a method is counted by one of those rules.
// The values are those of every method counted among all the others. A
// method of another language in the list gives 0. The plan refers to the
// list, which must outlive it; nothing is allocated, so a command counting
// every word of a file in the same methods makes one plan for the pass.
class MethodPlan {
public:
    static constexpr std::size_t MaxColumns = 16;

    MethodPlan(std::span<const CountingMethod* const> methods, std::int16_t language);

    std::int16_t language() const { return language_; }
    std::size_t size() const { return methods_.size(); }
    // The values over code page 437 text (split and counted as countcp437
    // does, without keeping its words or letters) and over a counted text
    // of the plan's language (another language's text gives 0 for every
    // method); out has a place for each method of the list.
    void values(std::string_view cp437, std::span<std::int64_t> out) const;
    void values(const CountedText& text, std::span<std::int64_t> out) const;

private:
    struct Sums;
    template <std::size_t Width>
    struct Totals;
    template <std::size_t Width, bool Positions>
    void add(Totals<Width>& t, std::uint8_t letter) const;
    template <class Count>
    void dispatch(Count&& count, std::span<std::int64_t> out) const;
    void results(const std::int64_t* table, const Sums& sums, std::span<std::int64_t> out) const;

    std::span<const CountingMethod* const> methods_;
    const lettersplit::LatinUnits* units_;  // of the language
    std::int16_t language_;
    std::size_t letters_ = 0;  // the letters of the language
    std::size_t width_ = 0;    // the tables summed, one column each
    bool positions_ = false;   // whether a rule needs the totals over the letters' standard values
    std::uint8_t standard_ = 0, gadol_ = 0, shemi_ = 0;  // the columns the rules read
    std::array<std::uint8_t, MaxColumns> column_{};      // by the language's table: its column here
    // The column of each of the first methods that is counted by a table,
    // so that the values are read without looking the tables up again.
    static constexpr std::size_t KeptColumns = 32;
    std::array<std::uint8_t, KeptColumns> methodcolumn_{};
    // By letter, its number in each column's table (0 past width_).
    std::array<std::array<std::int32_t, MaxColumns>, HebrewLetterCount> rows_{};
};

// A method's value over a counted text (of the method's language; another
// language's text gives 0).
std::int64_t methodvalue(const CountingMethod& method, const CountedText& text);
// The letters of a text (of the method's language) that a letter table
// gives nothing, each once, in the order met; none for a rule.
std::vector<std::uint8_t> uncountedletters(const CountingMethod& method, const CountedText& text);
// Several methods of one language in one scan of the letters, in the order
// asked (a plan made for the call).
std::vector<std::int64_t> methodvalues(std::span<const CountingMethod* const> methods, const CountedText& text);
// The same straight from code page 437 text (such as a stored word, split
// and counted as countcp437 does) without keeping its words or letters:
// nothing is allocated; out has a place for each method. Counting many
// texts in one list of methods, a MethodPlan made once saves making it
// each time.
void methodvalues(std::span<const CountingMethod* const> methods, std::string_view cp437, std::int16_t language,
                  std::span<std::int64_t> out);

// A stored record's values in a list of methods of one language, in the
// order of the list: a stored system's from its field (storedvalue), the
// others counted from the word in one scan, by a plan made once for the
// list. A command reading every record of a file makes one for the pass.
class RecordValues {
public:
    RecordValues(std::span<const CountingMethod* const> methods, std::int16_t language);
    // The plan refers to the list of counted methods held here.
    RecordValues(const RecordValues&) = delete;
    RecordValues& operator=(const RecordValues&) = delete;

    std::span<const CountingMethod* const> methods() const { return methods_; }
    bool empty() const { return methods_.empty(); }
    // The record's values, valid until the next call.
    std::span<const std::int64_t> of(const WordRecord& record);

private:
    std::vector<const CountingMethod*> methods_, counted_;
    std::vector<std::int64_t> values_, computed_;
    std::optional<MethodPlan> plan_;  // of counted_, when there are any
};

}  // namespace numerika
