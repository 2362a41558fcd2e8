// The registry rows and the values of a counted text.
#include "analysis/CountingMethods.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "analysis/LetterTables.h"
#include "analysis/MethodTables.h"
#include "analysis/lettersplit.h"

namespace numerika {

namespace {

namespace mt = methodtables;

// Builds one fixed registry of counting methods and works out their values for a word or a text. A
// MethodPlan gathers the letter-table columns its methods need, goes through the letters once
// adding a row for each, then turns the sums into one value per method by its rule. methodvalue
// and methodvalues make a plan for one count, while RecordValues keeps a plan across records and
// reads stored methods from the record itself. Methods are passed around as pointers into the
// registry, and a table method is found by its address there.
constexpr std::int16_t H = LanguageCode::Hebrew, G = LanguageCode::Greek, E = LanguageCode::Enochian;

// The Enochian columns are the stored letter tables themselves, widened.
struct EnochianColumns {
    std::array<std::int32_t, EnochianLetterCount> aurumsolis{}, octal{}, greek{}, hebrew{};
    EnochianColumns() {
        const LetterTables& t = standardlettertables();
        for (std::size_t i = 0; i < EnochianLetterCount; ++i) {
            aurumsolis[i] = t.enochianaurumsolis[i];
            octal[i] = t.enochianoctal[i];
            greek[i] = t.enochiangreek[i];
            hebrew[i] = t.enochianhebrew[i];
        }
    }
};

const EnochianColumns& enochiancolumns() {
    // Must live for the whole run: the Enochian rows of the registry hold spans into these arrays,
    // not copies.
    static const EnochianColumns columns;
    return columns;
}

using R = MethodRule;

CountingMethod row(std::string_view name, std::int16_t language, std::string_view label, std::string_view findlabel,
                   std::string_view definition, MethodRule rule, std::span<const std::int32_t> table = {}) {
    // Filled by position, so a change to the order of CountingMethod's fields must be matched
    // here. One label serves for screen, display and print; storedrow replaces all three.
    return CountingMethod{name, {}, language, label, label, label, findlabel, definition, rule, table, std::nullopt};
}

CountingMethod storedrow(CountingMethod m, std::string_view screen, std::string_view display, std::string_view print,
                         RecordField field, std::int16_t index, std::string_view file) {
    m.screenlabel = screen;
    m.displaylabel = display;
    m.printlabel = print;
    // This is what ties the row to a record field: storedvalue reads that field, and RecordValues
    // then does not count the method.
    m.stored = StoredSystem{field, index, file};
    return m;
}

std::vector<CountingMethod> buildregistry() {
    const EnochianColumns& en = enochiancolumns();
    // The order of the rows shows outside: the method lists keep it, and findmethod and
    // storedmethod return the first row that fits.
    std::vector<CountingMethod> m;
    // Hebrew: the two stored systems, then the methods in the order students list them.
    m.push_back(storedrow(row("hebrew", H, "", "Hebrew normal", "the normal value, as stored (equal to standard)",
                              R::Table, mt::Standard),
                          "Normal value", "Normal", "Value: ", RecordField::Value1, 2, "hsng.idx"));
    // Has no table of its own; the WithFinals rule compares the gadol total with the standard one.
    m.push_back(
        storedrow(row("hebrew-final", H, "", "Hebrew final",
                      "the value with final letters, as stored: 0 when no final letter changes it", R::WithFinals),
                  "Value with final letters", "With final values", "w/Final: ", RecordField::Value2, 3, "hfin.idx"));
    // Shares its table with the row "hebrew", so a plan holding both sums one column. RecordValues
    // still treats them apart: "hebrew" is read from the 16-bit record field, this one is counted
    // in 64 bits.
    m.push_back(row("standard", H, "Standard", "Hebrew standard", "each letter its number, alef 1 to tav 400", R::Table,
                    mt::Standard));
    m.push_back(
        row("gadol", H, "Gadol", "Hebrew gadol", "standard, the final letters 500 to 900", R::Table, mt::Gadol));
    m.push_back(row("siduri", H, "Siduri", "Hebrew siduri", "each letter its place, alef 1 to tav 22, finals 23 to 27",
                    R::Table, mt::Siduri));
    m.push_back(
        row("katan", H, "Katan", "Hebrew katan", "each standard value cut to its first digit", R::Table, mt::Katan));
    m.push_back(
        row("perati", H, "Perati", "Hebrew perati", "the sum of the squares of the standard values", R::Squares));
    m.push_back(
        row("meshulash", H, "Meshulash", "Hebrew meshulash", "the sum of the cubes of the standard values", R::Cubes));
    m.push_back(row("atbash", H, "Atbash", "Hebrew atbash", "each letter counted as its mirror, alef as tav", R::Table,
                    mt::Atbash));
    m.push_back(row("albam", H, "Albam", "Hebrew albam", "each letter counted as the one eleven places on", R::Table,
                    mt::Albam));
    m.push_back(
        row("achbi", H, "Achbi", "Hebrew achbi", "mirrored within each half of the alphabet", R::Table, mt::Achbi));
    m.push_back(
        row("atbach", H, "Atbach", "Hebrew atbach", "mirrored within each group of nine values", R::Table, mt::Atbach));
    m.push_back(row("ayak-bakar", H, "Ayak bakar", "Hebrew ayak-bakar",
                    "each value ten times on, the hundreds to units", R::Table, mt::AyakBakar));
    m.push_back(row("ofanim", H, "Ofanim", "Hebrew ofanim", "the value of the last letter of each letter's name",
                    R::Table, mt::Ofanim));
    m.push_back(row("achas-beta", H, "Achas beta", "Hebrew achas-beta",
                    "each letter counted as the one seven places on", R::Table, mt::AchasBeta));
    m.push_back(row("avgad", H, "Avgad", "Hebrew avgad", "each letter counted as the next one, tav as alef", R::Table,
                    mt::Avgad));
    m.push_back(row("reverse-avgad", H, "Reverse avgad", "Hebrew reverse-avgad",
                    "each letter counted as the one before, alef as tav", R::Table, mt::ReverseAvgad));
    m.push_back(row("kidmi", H, "Kidmi", "Hebrew kidmi", "each letter the sum of the values from alef up to it",
                    R::Table, mt::Kidmi));
    CountingMethod shemi =
        row("shemi", H, "Shemi", "Hebrew shemi", "each letter the value of its name spelled out", R::Table, mt::Shemi);
    // A second name that findmethod and methodsnamed accept as well as "shemi".
    shemi.alias = "milui";
    m.push_back(shemi);
    // Needs no table: the difference is taken between two totals at the end, not letter by letter.
    m.push_back(row("neelam", H, "Neelam", "Hebrew neelam", "shemi minus standard: the hidden part of the names",
                    R::NameHidden));
    m.push_back(row("mispari", H, "Mispari", "Hebrew mispari", "each letter the value of its number spelled out",
                    R::Table, mt::Mispari));
    m.push_back(row("musafi", H, "Musafi", "Hebrew musafi", "standard plus the number of letters", R::PlusLetters));
    m.push_back(row("kolel", H, "Kolel", "Hebrew kolel", "standard plus the number of words", R::PlusWords));
    // Letters worth 3 and then 1 have running totals 3 and 4, so the value is 7; in the other
    // order it is 1 + 4 = 5.
    m.push_back(
        row("boneh", H, "Boneh", "Hebrew boneh", "the running totals of the standard values, summed", R::Building));
    m.push_back(row("haachor", H, "Haachor", "Hebrew haachor", "each standard value times its place in the text",
                    R::Following));
    // Squares the finished total, unlike perati: letters worth 3 and 1 give 16 here and 10 there.
    m.push_back(
        row("hamerubah-haklali", H, "Hamerubah haklali", "Hebrew hamerubah-haklali", "standard squared", R::Squared));
    m.push_back(row("katan-mispari", H, "Katan mispari", "Hebrew katan-mispari",
                    "the digital root of standard (1 to 9, 0 for 0)", R::DigitalRoot));

    // Greek.
    CountingMethod greek = storedrow(
        row("standard", G, "", "Greek", "each letter its number, alpha 1 to omega 800", R::Table, mt::GreekStandard),
        "Value", "Normal", "Value: ", RecordField::Value1, 2, "hsng.idx");
    // "standard" names a Hebrew row too, so methodsnamed finds both by that name and only this one
    // by the alias.
    greek.alias = "greek";
    m.push_back(greek);
    m.push_back(row("ordinal", G, "Ordinal", "Greek ordinal", "each letter its place, alpha 1 to omega 24", R::Table,
                    mt::GreekOrdinal));
    m.push_back(row("reduced", G, "Reduced", "Greek reduced", "each standard value cut to its first digit", R::Table,
                    mt::GreekReduced));

    // Enochian: the four stored systems.
    m.push_back(storedrow(row("aurum-solis", E, "", "Enochian Aurum Solis", "the Aurum Solis values, B 1 to T 300",
                              R::Table, en.aurumsolis),
                          "Aurum Solis", "Aurum Solis", "A.S. ", RecordField::Value1, 5, "eas.idx"));
    m.push_back(storedrow(row("base-8", E, "", "Enochian base-8",
                              "the same order counted in octal places, B 1 to T 448", R::Table, en.octal),
                          "Base-8", "Octal", "Octal:", RecordField::Value2, 6, "eoctal.idx"));
    m.push_back(storedrow(row("greek-equivalent", E, "", "Enochian Greek equivalent",
                              "each letter the value of its Greek equivalent", R::Table, en.greek),
                          "Greek Equivalents", "Greek Equiv.", "Greek:", RecordField::Value3, 7, "egeo.idx"));
    m.push_back(storedrow(row("hebrew-equivalent", E, "", "Enochian Hebrew equivalent",
                              "each letter the value of its Hebrew equivalent", R::Table, en.hebrew),
                          "Hebrew equivalents", "Hebrew Equiv.", "Heb. Equiv.:", RecordField::Value4, 8, "ehse.idx"));
    return m;
}

const std::vector<CountingMethod>& registry() {
    // Not changed once built, so pointers to its rows stay good for the run. slotof relies on
    // this, since it works from a row's address.
    static const std::vector<CountingMethod> methods = buildregistry();
    return methods;
}

std::int16_t validlanguage(std::int16_t language) {
    // Gives Hebrew for an unknown code, so the result can index the tables of three languages as
    // it stands.
    return language >= 1 && language <= 3 ? language : LanguageCode::Hebrew;
}

// The distinct letter tables of one language, each with its slot, and the
// slot of each table method of the registry (by its place there).
inline constexpr std::uint8_t NoSlot = 0xFF;
struct LanguageScan {
    std::vector<std::span<const std::int32_t>> tables;
    std::vector<std::uint8_t> slots;  // by registry place: the method's table slot, or NoSlot
    std::size_t standard = 0, gadol = 0, shemi = 0;  // the slots the rules use (Hebrew)

    explicit LanguageScan(std::int16_t language) {
        // Covers the rows of all languages, so that a place in the registry is the index; rows of
        // other languages and rows without a table keep NoSlot.
        slots.assign(registry().size(), NoSlot);
        // Rows that share a table get the same slot, as "hebrew" and "standard" do.
        for (std::size_t i = 0; i < registry().size(); ++i)
            if (const CountingMethod& m = registry()[i]; m.language == language && !m.table.empty())
                slots[i] = static_cast<std::uint8_t>(slot(m.table));
        // These tables are used by rules whose rows name no table, so they are looked up here;
        // slot gives back the existing slot when a row already brought the table in. For Greek and
        // Enochian the three stay 0, and their rows all use the Table rule, which does not read
        // them.
        if (language == H) {
            standard = slot(mt::Standard);
            gadol = slot(mt::Gadol);
            shemi = slot(mt::Shemi);
        }
    }
    // Finds a table by the address of its data, not by its numbers: two tables with equal contents
    // at different addresses would take two slots. A new table goes at the end.
    std::size_t slot(std::span<const std::int32_t> table) {
        std::size_t t = 0;
        while (t < tables.size() && tables[t].data() != table.data()) ++t;
        if (t < tables.size()) return t;
        if (tables.size() == MethodPlan::MaxColumns) std::abort();  // a registry that outgrew the plan: a programming error
        tables.push_back(table);
        // t stopped at the old size, which is the index of the table just added.
        return t;
    }
    // A table method's slot: every method counted is a row of the registry.
    std::size_t slotof(const CountingMethod& m) const {
        // The place comes from the address, so m must be the registry's own row; a copy with the
        // same fields will not do.
        const auto at = static_cast<std::size_t>(&m - registry().data());
        if (at >= slots.size() || slots[at] == NoSlot) std::abort();  // not a table method of the registry
        return slots[at];
    }
};

const LanguageScan& scanof(std::int16_t language) {
    // Ordered by language code, Hebrew 1, Enochian 2, Greek 3, so that code - 1 is the index.
    static const std::array<LanguageScan, 3> scans{LanguageScan(H), LanguageScan(E), LanguageScan(G)};
    return scans[static_cast<std::size_t>(validlanguage(language) - 1)];
}

bool needspositions(MethodRule rule) {
    // The rules that need each letter's standard value singly; the others follow from the final
    // totals. A new rule of this kind must be added here, or add skips its sums and the value
    // stays 0.
    return rule == R::Squares || rule == R::Cubes || rule == R::Building || rule == R::Following;
}

}  // namespace

std::span<const CountingMethod> countingmethods() { return registry(); }

namespace {

// The lists of methods by language and of the stored ones, made once.
struct Lists {
    std::array<std::vector<const CountingMethod*>, 3> all, stored;
    std::vector<const CountingMethod*> everystored;
    Lists() {
        for (const CountingMethod& m : registry()) {
            // Languages run from 1 and the arrays from 0, so a row's language must be within 1..3.
            const auto k = static_cast<std::size_t>(m.language - 1);
            all[k].push_back(&m);
            if (m.isstored()) stored[k].push_back(&m), everystored.push_back(&m);
        }
    }
};

const Lists& lists() {
    static const Lists made;
    return made;
}

}  // namespace

MethodList methodsof(std::int16_t language) {
    // Unlike validlanguage, an unknown language gives an empty list here and not the Hebrew one.
    if (language < 1 || language > 3) return {};
    return lists().all[static_cast<std::size_t>(language - 1)];
}

MethodList storedmethodsof(std::int16_t language) {
    if (language < 1 || language > 3) return {};
    return lists().stored[static_cast<std::size_t>(language - 1)];
}

MethodList storedmethods() { return lists().everystored; }

namespace {

bool namedas(const CountingMethod& m, std::string_view name) {
    // Without the test for an empty alias, an empty name would match each row that has none.
    return m.name == name || (!m.alias.empty() && m.alias == name);
}

}  // namespace

const CountingMethod* findmethod(std::string_view name, std::int16_t language) {
    // The match is exact, capitals included, and nullptr means no row of this language has the
    // name.
    for (const CountingMethod& m : registry())
        if (m.language == language && namedas(m, name)) return &m;
    return nullptr;
}

// A name may belong to several languages: "standard" gives the Hebrew row and then the Greek one.
std::vector<const CountingMethod*> methodsnamed(std::string_view name) {
    std::vector<const CountingMethod*> out;
    for (const CountingMethod& m : registry())
        if (namedas(m, name)) out.push_back(&m);
    return out;
}

const CountingMethod* storedmethod(std::int16_t language, RecordField field) {
    for (const CountingMethod& m : registry())
        if (m.language == language && m.stored && m.stored->field == field) return &m;
    return nullptr;
}

std::int16_t storedvalue(const CountingMethod& method, const WordRecord& record) {
    // Does not compare the record's language with the method's, so the caller must pair them:
    // Value1 is the normal value in Hebrew but Aurum Solis in Enochian. A method that is not
    // stored gives 0.
    return method.stored ? fieldvalue(record, method.stored->field) : std::int16_t{0};
}

// The number of letter indexes a language has; MethodPlan sizes its rows by it and skips any index
// from there on.
std::size_t lettercount(std::int16_t language) {
    switch (validlanguage(language)) {
        case LanguageCode::Greek: return GreekLetterCount;
        case LanguageCode::Enochian: return EnochianLetterCount;
        default: return HebrewLetterCount;
    }
}

std::string_view lettername(std::int16_t language, std::uint8_t letter) {
    // K, M, N, P and Tz stand twice because a letter with a final form has two indexes, which
    // makes 27 names for 22 letters.
    static constexpr std::array<std::string_view, HebrewLetterCount> hebrew{
        "A", "B", "G", "D", "H", "V", "Z", "Ch", "T", "I", "K", "K", "L", "M",
        "M", "N", "N", "S", "O", "P", "P", "Tz", "Tz", "Q", "R", "Sh", "Th"};
    static constexpr std::array<std::string_view, GreekLetterCount> greek{
        "A", "B", "G", "D", "E", "Z", "Et", "Th", "I", "K", "L", "M", "N",
        "X", "O", "P", "R", "S", "T", "U", "Ph", "Ch", "Ps", "Om", "F", "Q"};
    static constexpr std::string_view enochian = "BCKGDFAEMIYHLPQNXORZVUST";
    // An index past the last name gives an empty view, not an error.
    switch (validlanguage(language)) {
        case LanguageCode::Greek: return letter < greek.size() ? greek[letter] : std::string_view{};
        case LanguageCode::Enochian: return letter < enochian.size() ? enochian.substr(letter, 1) : std::string_view{};
        default: return letter < hebrew.size() ? hebrew[letter] : std::string_view{};
    }
}

std::vector<std::uint8_t> uncountedletters(const CountingMethod& method, const CountedText& text) {
    std::vector<std::uint8_t> out;
    // Only a table can hold a 0 for a letter in its own right; other rules, and a text in another
    // language, give an empty list.
    if (method.rule != MethodRule::Table || method.language != validlanguage(text.language)) return out;
    // Lists each letter once, in the order of first appearance, however often the text repeats it.
    for (const CountedWord& w : text.words)
        for (const std::uint8_t l : w.letters)
            if (l < method.table.size() && method.table[l] == 0 && std::find(out.begin(), out.end(), l) == out.end())
                out.push_back(l);
    return out;
}

std::size_t wordcount(const CountedText& text) {
    // Words of punctuation alone are in the list but hold no letters. MethodPlan leaves them out
    // by the same test, so kolel agrees with this count.
    return static_cast<std::size_t>(
        std::count_if(text.words.begin(), text.words.end(), [](const CountedWord& w) { return !w.letters.empty(); }));
}

// The totals of one count: a sum for each column (Width of them, the
// least that holds the plan's, so that a count of one table clears and
// adds one), and those over the letters' standard values when the plan
// needs them.
struct MethodPlan::Sums {
    // letters and words are kept in every count, the others only with Positions. running is a step
    // towards building, and no method returns it.
    std::int64_t letters = 0, words = 0, squares = 0, cubes = 0, running = 0, building = 0, following = 0;
};
template <std::size_t Width>
struct MethodPlan::Totals {
    std::array<std::int64_t, Width> table{};
    Sums sums;
};

// Keeps the method pointers and reads them again in results, so the methods must outlive the plan.
// letters_ is worked out from language_, which must therefore be declared before it in the class.
MethodPlan::MethodPlan(std::span<const CountingMethod* const> methods, std::int16_t language)
    : methods_(methods),
      units_(&lettersplit::unitsof(validlanguage(language))),
      language_(validlanguage(language)),
      letters_(lettercount(language_)) {
    const LanguageScan& scan = scanof(language_);
    column_.fill(NoSlot);
    // Gives a slot the next free column on its first use and the same column afterwards. Columns
    // are thus packed from 0, which lets dispatch choose a small Width.
    const auto use = [&](std::size_t slot) {
        if (column_[slot] == NoSlot) column_[slot] = static_cast<std::uint8_t>(width_++);
        return column_[slot];
    };
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const CountingMethod* m = methods[i];
        // A method of another language takes no column; results gives it 0 in its place.
        if (m->language != language_) continue;
        if (m->rule == R::Table) {
            const std::uint8_t column = use(scan.slotof(*m));
            // Kept so that results need not look up the slot again; methods from KeptColumns on
            // are looked up there.
            if (i < KeptColumns) methodcolumn_[i] = column;
            continue;
        }
        // Each rule other than Table starts from the standard total. For neelam alone, standard
        // gets column 0 and shemi column 1, so width_ is 2.
        standard_ = use(scan.standard);
        if (m->rule == R::WithFinals) gadol_ = use(scan.gadol);
        if (m->rule == R::NameHidden) shemi_ = use(scan.shemi);
        positions_ = positions_ || needspositions(m->rule);
    }
    // Turns the tables round, from one array per table to one row per letter, so that add reads a
    // single row. Each table must hold at least letters_ numbers.
    for (std::size_t slot = 0; slot < scan.tables.size(); ++slot)
        if (column_[slot] != NoSlot)
            for (std::size_t l = 0; l < letters_; ++l) rows_[l][column_[slot]] = scan.tables[slot][l];
}

// Adds a letter's row: Width, a fixed number of columns at least width_,
// lets the compiler add them side by side; Positions whether the totals
// over the standard values are kept.
template <std::size_t Width, bool Positions>
void MethodPlan::add(Totals<Width>& t, std::uint8_t l) const {
    // An unknown index is left out altogether: it adds no value and does not count as a letter.
    if (l >= letters_) return;
    const auto& r = rows_[l];
    for (std::size_t k = 0; k < Width; ++k) t.table[k] += r[k];
    Sums& s = t.sums;
    // Must come before following is summed, as a letter's place counts from 1. The count runs on
    // through the text and does not restart with each word.
    ++s.letters;
    if constexpr (Positions) {
        const std::int64_t v = r[standard_];
        s.squares += v * v;
        s.cubes += v * v * v;
        s.following += v * s.letters;
        // running must take in this letter before building adds it. Values 3 and 1 give squares
        // 10, cubes 28, following 3 + 2 = 5 and building 3 + 4 = 7.
        s.running += v;
        s.building += s.running;
    }
}

// Counts with the least Width that holds the plan's columns: count(totals)
// with totals a fresh Totals<Width> and the Positions asked, then the
// values into out.
template <class Count>
void MethodPlan::dispatch(Count&& count, std::span<std::int64_t> out) const {
    // Width and Positions are settled here once for the whole count, so the loop over letters does
    // not test them again. The totals are made fresh each time, so a plan can be used for many
    // words.
    const auto at = [&]<std::size_t Width>() {
        Totals<Width> t;
        if (positions_) count.template operator()<Width, true>(t);
        else count.template operator()<Width, false>(t);
        results(t.table.data(), t.sums, out);
    };
    // Three columns use Width 4, and five or more use MaxColumns, which LanguageScan's slots never
    // exceed. A plan with no method of its language has width_ 0 and still takes the first branch.
    if (width_ <= 1) at.template operator()<1>();
    else if (width_ <= 2) at.template operator()<2>();
    else if (width_ <= 4) at.template operator()<4>();
    else at.template operator()<MaxColumns>();
}

void MethodPlan::results(const std::int64_t* table, const Sums& t, std::span<std::int64_t> out) const {
    // Needed only for methods from KeptColumns on, and set exactly when there are some, so the
    // Table case below never uses a null scan.
    const LanguageScan* scan = methods_.size() > KeptColumns ? &scanof(language_) : nullptr;
    // Means something only when a rule asked for the standard column; a plan of Table methods
    // alone does not use it.
    const std::int64_t standard = table[standard_];
    // Stops at the shorter of the two lists; places of out beyond the methods are left as they
    // were.
    for (std::size_t i = 0; i < methods_.size() && i < out.size(); ++i) {
        const CountingMethod& m = *methods_[i];
        if (m.language != language_) {
            out[i] = 0;
            continue;
        }
        switch (m.rule) {
            case R::Table: out[i] = table[i < KeptColumns ? methodcolumn_[i] : column_[scan->slotof(m)]]; break;
            // Keeps to the stored form, where 0 says the finals change nothing: totals 40 and 600
            // give 600, while 40 and 40 give 0.
            case R::WithFinals: out[i] = table[gadol_] != standard ? table[gadol_] : 0; break;
            case R::Squares: out[i] = t.squares; break;
            case R::Cubes: out[i] = t.cubes; break;
            case R::NameHidden: out[i] = table[shemi_] - standard; break;
            case R::PlusLetters: out[i] = standard + t.letters; break;
            case R::PlusWords: out[i] = standard + t.words; break;
            case R::Building: out[i] = t.building; break;
            case R::Following: out[i] = t.following; break;
            case R::Squared: out[i] = standard * standard; break;
            // Taking 1 off before the remainder and adding it after makes multiples of 9 give 9
            // and not 0: 18 gives 1 + 17 % 9 = 9, and 26 gives 1 + 25 % 9 = 8.
            case R::DigitalRoot: out[i] = standard <= 0 ? 0 : 1 + (standard - 1) % 9; break;
        }
    }
}

void MethodPlan::values(std::string_view cp437, std::span<std::int64_t> out) const {
    dispatch(
        [&]<std::size_t Width, bool Positions>(Totals<Width>& t) {
            // Letters go straight into the totals without a list being built. before holds the
            // letter count at the last word's end: counts of 3, 3 and 5 at three ends make two
            // words, as the second added none.
            lettersplit::walk(
                cp437, language_, *units_, {}, [&](std::uint8_t l) { add<Width, Positions>(t, l); },
                [&s = t.sums, before = std::int64_t{0}](std::size_t, std::size_t) mutable {
                    if (s.letters > before) ++s.words;  // a word only when it held a letter
                    before = s.letters;
                });
        },
        out);
}

void MethodPlan::values(const CountedText& text, std::span<std::int64_t> out) const {
    // The letters of a text are indexes in its own language and would pick wrong rows in another,
    // so all methods get 0. Only the places that belong to methods are cleared.
    if (validlanguage(text.language) != language_) {
        std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(out.size(), methods_.size())), 0);
        return;
    }
    dispatch(
        [&]<std::size_t Width, bool Positions>(Totals<Width>& t) {
            // Adds the letters in text order, which following and building depend on.
            for (const CountedWord& w : text.words) {
                if (!w.letters.empty()) ++t.sums.words;
                for (const std::uint8_t l : w.letters) add<Width, Positions>(t, l);
            }
        },
        out);
}

std::int64_t methodvalue(const CountingMethod& method, const CountedText& text) {
    const CountingMethod* one = &method;
    std::int64_t value = 0;
    // The method and the value are passed as lists of one. A text in another language than the
    // method's gives 0. For a Table method, pass the registry's own row, since its slot is found
    // by address.
    MethodPlan({&one, 1}, method.language).values(text, {&value, 1});
    return value;
}

void methodvalues(std::span<const CountingMethod* const> methods, std::string_view cp437, std::int16_t language,
                  std::span<std::int64_t> out) {
    // Makes a plan for each call; for many records with the same methods, RecordValues makes it
    // once.
    MethodPlan(methods, language).values(cp437, out);
}

std::vector<std::int64_t> methodvalues(std::span<const CountingMethod* const> methods, const CountedText& text) {
    std::vector<std::int64_t> out(methods.size(), 0);
    // The text's language decides, so methods of other languages in the list get 0.
    MethodPlan(methods, text.language).values(text, out);
    return out;
}

RecordValues::RecordValues(std::span<const CountingMethod* const> methods, std::int16_t language)
    : methods_(methods.begin(), methods.end()), values_(methods.size()) {
    // Keeps the order of methods_, which of relies on when it puts the two kinds together again.
    for (const CountingMethod* m : methods_)
        if (!m->isstored()) counted_.push_back(m);
    computed_.resize(counted_.size());
    // Made only after counted_ is complete, because the plan fixes its columns from the list it is
    // given. With stored methods alone there is no plan, and no word is ever scanned.
    if (!counted_.empty()) plan_.emplace(counted_, language);
}

std::span<const std::int64_t> RecordValues::of(const WordRecord& record) {
    // Counted straight from the word's bytes: nothing is allocated a record.
    if (plan_) plan_->values(record.wordtext(), computed_);
    // c moves on only at counted methods: for hebrew, katan and kolel, the first is read from the
    // record and the others take computed_[0] and computed_[1].
    std::size_t c = 0;
    for (std::size_t i = 0; i < methods_.size(); ++i)
        values_[i] = methods_[i]->isstored() ? storedvalue(*methods_[i], record) : computed_[c++];
    // A view of the object's own buffer, which the next call overwrites; copy the values to keep
    // them.
    return values_;
}

}  // namespace numerika
