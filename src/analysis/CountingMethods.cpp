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
    static const EnochianColumns columns;
    return columns;
}

using R = MethodRule;

CountingMethod row(std::string_view name, std::int16_t language, std::string_view label, std::string_view findlabel,
                   std::string_view definition, MethodRule rule, std::span<const std::int32_t> table = {}) {
    return CountingMethod{name, {}, language, label, label, label, findlabel, definition, rule, table, std::nullopt};
}

CountingMethod storedrow(CountingMethod m, std::string_view screen, std::string_view display, std::string_view print,
                         RecordField field, std::int16_t index, std::string_view file) {
    m.screenlabel = screen;
    m.displaylabel = display;
    m.printlabel = print;
    m.stored = StoredSystem{field, index, file};
    return m;
}

std::vector<CountingMethod> buildregistry() {
    const EnochianColumns& en = enochiancolumns();
    std::vector<CountingMethod> m;
    // Hebrew: the two stored systems, then the methods in the order students list them.
    m.push_back(storedrow(row("hebrew", H, "", "Hebrew normal", "the normal value, as stored (equal to standard)",
                              R::Table, mt::Standard),
                          "Normal value", "Normal", "Value: ", RecordField::Value1, 2, "hsng.idx"));
    m.push_back(
        storedrow(row("hebrew-final", H, "", "Hebrew final",
                      "the value with final letters, as stored: 0 when no final letter changes it", R::WithFinals),
                  "Value with final letters", "With final values", "w/Final: ", RecordField::Value2, 3, "hfin.idx"));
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
    shemi.alias = "milui";
    m.push_back(shemi);
    m.push_back(row("neelam", H, "Neelam", "Hebrew neelam", "shemi minus standard: the hidden part of the names",
                    R::NameHidden));
    m.push_back(row("mispari", H, "Mispari", "Hebrew mispari", "each letter the value of its number spelled out",
                    R::Table, mt::Mispari));
    m.push_back(row("musafi", H, "Musafi", "Hebrew musafi", "standard plus the number of letters", R::PlusLetters));
    m.push_back(row("kolel", H, "Kolel", "Hebrew kolel", "standard plus the number of words", R::PlusWords));
    m.push_back(
        row("boneh", H, "Boneh", "Hebrew boneh", "the running totals of the standard values, summed", R::Building));
    m.push_back(row("haachor", H, "Haachor", "Hebrew haachor", "each standard value times its place in the text",
                    R::Following));
    m.push_back(
        row("hamerubah-haklali", H, "Hamerubah haklali", "Hebrew hamerubah-haklali", "standard squared", R::Squared));
    m.push_back(row("katan-mispari", H, "Katan mispari", "Hebrew katan-mispari",
                    "the digital root of standard (1 to 9, 0 for 0)", R::DigitalRoot));

    // Greek.
    CountingMethod greek = storedrow(
        row("standard", G, "", "Greek", "each letter its number, alpha 1 to omega 800", R::Table, mt::GreekStandard),
        "Value", "Normal", "Value: ", RecordField::Value1, 2, "hsng.idx");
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
    static const std::vector<CountingMethod> methods = buildregistry();
    return methods;
}

std::int16_t validlanguage(std::int16_t language) {
    return language >= 1 && language <= 3 ? language : LanguageCode::Hebrew;
}

// The tables of one language side by side, so that one scan of the letters
// adds every table at once: row l holds letter l's number in each table.
inline constexpr std::size_t MaxTables = 16;
struct LanguageScan {
    std::vector<std::span<const std::int32_t>> tables;  // distinct tables of the language
    std::vector<std::array<std::int32_t, MaxTables>> rows;
    std::size_t standard = 0, gadol = 0, shemi = 0;  // the slots the rules use (Hebrew)

    explicit LanguageScan(std::int16_t language) {
        for (const CountingMethod& m : registry())
            if (m.language == language && !m.table.empty()) slot(m.table);
        if (language == H) {
            standard = slot(mt::Standard);
            gadol = slot(mt::Gadol);
            shemi = slot(mt::Shemi);
        }
        rows.assign(lettercount(language), {});
        for (std::size_t t = 0; t < tables.size(); ++t)
            for (std::size_t l = 0; l < rows.size(); ++l) rows[l][t] = tables[t][l];
    }
    std::size_t slot(std::span<const std::int32_t> table) {
        if (const auto t = find(table); t < tables.size()) return t;
        if (tables.size() == MaxTables) std::abort();  // a registry that outgrew the rows: a programming error
        tables.push_back(table);
        return tables.size() - 1;
    }
    std::size_t find(std::span<const std::int32_t> table) const {
        std::size_t t = 0;
        while (t < tables.size() && tables[t].data() != table.data()) ++t;
        return t;
    }
};

const LanguageScan& scanof(std::int16_t language) {
    static const std::array<LanguageScan, 3> scans{LanguageScan(H), LanguageScan(E), LanguageScan(G)};
    return scans[static_cast<std::size_t>(validlanguage(language) - 1)];
}

// Every total a method can need, from one pass over the letters.
struct Totals {
    const LanguageScan& scan;
    std::array<std::int64_t, MaxTables> table{};
    std::int64_t squares = 0, cubes = 0, letters = 0, words = 0, running = 0, building = 0, following = 0;

    // Adds a letter's row: Width, a fixed number of tables at least as many
    // as the language has, lets the compiler add them side by side.
    template <std::size_t Width>
    void letter(std::uint8_t l) {
        if (l >= scan.rows.size()) return;
        const auto& r = scan.rows[l];
        for (std::size_t k = 0; k < Width; ++k) table[k] += r[k];
        const std::int64_t v = r[scan.standard];
        squares += v * v;
        cubes += v * v * v;
        ++letters;
        following += v * letters;
        running += v;
        building += running;
    }
};

Totals totalsof(const LanguageScan& scan, const CountedText& text) {
    Totals t{scan};
    for (const CountedWord& w : text.words) {
        if (!w.letters.empty()) ++t.words;
        for (const std::uint8_t l : w.letters) t.letter<MaxTables>(l);
    }
    return t;
}

std::int64_t valueof(const CountingMethod& m, const LanguageScan& scan, const Totals& t) {
    const std::int64_t standard = t.table[scan.standard];
    switch (m.rule) {
        case R::Table: return t.table[scan.find(m.table)];
        case R::WithFinals: return t.table[scan.gadol] != standard ? t.table[scan.gadol] : 0;
        case R::Squares: return t.squares;
        case R::Cubes: return t.cubes;
        case R::NameHidden: return t.table[scan.shemi] - standard;
        case R::PlusLetters: return standard + t.letters;
        case R::PlusWords: return standard + t.words;
        case R::Building: return t.building;
        case R::Following: return t.following;
        case R::Squared: return standard * standard;
        case R::DigitalRoot: return standard <= 0 ? 0 : 1 + (standard - 1) % 9;
    }
    return 0;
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
    if (language < 1 || language > 3) return {};
    return lists().all[static_cast<std::size_t>(language - 1)];
}

MethodList storedmethodsof(std::int16_t language) {
    if (language < 1 || language > 3) return {};
    return lists().stored[static_cast<std::size_t>(language - 1)];
}

MethodList storedmethods() { return lists().everystored; }

const CountingMethod* findmethod(std::string_view name, std::int16_t language) {
    for (const CountingMethod& m : registry())
        if (m.language == language && (m.name == name || (!m.alias.empty() && m.alias == name))) return &m;
    return nullptr;
}

std::vector<const CountingMethod*> methodsnamed(std::string_view name) {
    std::vector<const CountingMethod*> out;
    for (const CountingMethod& m : registry())
        if (m.name == name || (!m.alias.empty() && m.alias == name)) out.push_back(&m);
    return out;
}

const CountingMethod* storedmethod(std::int16_t language, RecordField field) {
    for (const CountingMethod& m : registry())
        if (m.language == language && m.stored && m.stored->field == field) return &m;
    return nullptr;
}

std::int16_t storedvalue(const CountingMethod& method, const WordRecord& record) {
    return method.stored ? fieldvalue(record, method.stored->field) : std::int16_t{0};
}

std::size_t lettercount(std::int16_t language) {
    switch (validlanguage(language)) {
        case LanguageCode::Greek: return GreekLetterCount;
        case LanguageCode::Enochian: return EnochianLetterCount;
        default: return HebrewLetterCount;
    }
}

std::string_view lettername(std::int16_t language, std::uint8_t letter) {
    static constexpr std::array<std::string_view, HebrewLetterCount> hebrew{
        "A", "B", "G", "D", "H", "V", "Z", "Ch", "T", "I", "K", "K", "L", "M",
        "M", "N", "N", "S", "O", "P", "P", "Tz", "Tz", "Q", "R", "Sh", "Th"};
    static constexpr std::array<std::string_view, GreekLetterCount> greek{
        "A", "B", "G", "D", "E", "Z", "Et", "Th", "I", "K", "L", "M", "N",
        "X", "O", "P", "R", "S", "T", "U", "Ph", "Ch", "Ps", "Om", "F", "Q"};
    static constexpr std::string_view enochian = "BCKGDFAEMIYHLPQNXORZVUST";
    switch (validlanguage(language)) {
        case LanguageCode::Greek: return letter < greek.size() ? greek[letter] : std::string_view{};
        case LanguageCode::Enochian: return letter < enochian.size() ? enochian.substr(letter, 1) : std::string_view{};
        default: return letter < hebrew.size() ? hebrew[letter] : std::string_view{};
    }
}

std::vector<std::uint8_t> uncountedletters(const CountingMethod& method, const CountedText& text) {
    std::vector<std::uint8_t> out;
    if (method.rule != MethodRule::Table || method.language != validlanguage(text.language)) return out;
    for (const CountedWord& w : text.words)
        for (const std::uint8_t l : w.letters)
            if (l < method.table.size() && method.table[l] == 0 && std::find(out.begin(), out.end(), l) == out.end())
                out.push_back(l);
    return out;
}

std::size_t wordcount(const CountedText& text) {
    return static_cast<std::size_t>(
        std::count_if(text.words.begin(), text.words.end(), [](const CountedWord& w) { return !w.letters.empty(); }));
}

std::int64_t methodvalue(const CountingMethod& method, const CountedText& text) {
    const CountingMethod* one = &method;
    return methodvalues(std::span<const CountingMethod* const>(&one, 1), text)[0];
}

void methodvalues(std::span<const CountingMethod* const> methods, std::string_view cp437, std::int16_t language,
                  std::span<std::int64_t> out) {
    language = validlanguage(language);
    const LanguageScan& scan = scanof(language);
    Totals totals{scan};
    const auto count = [&]<std::size_t Width>() {
        lettersplit::walk(
            cp437, language, {}, [&totals](std::uint8_t l) { totals.letter<Width>(l); },
            [&totals, before = std::int64_t{0}](std::size_t, std::size_t) mutable {
                if (totals.letters > before) ++totals.words;  // a word only when it held a letter
                before = totals.letters;
            });
    };
    if (scan.tables.size() <= 4) count.template operator()<4>();
    else count.template operator()<MaxTables>();
    for (std::size_t i = 0; i < methods.size() && i < out.size(); ++i)
        out[i] = methods[i]->language == language ? valueof(*methods[i], scan, totals) : 0;
}

std::vector<std::int64_t> methodvalues(std::span<const CountingMethod* const> methods, const CountedText& text) {
    std::vector<std::int64_t> out(methods.size(), 0);
    const std::int16_t language = validlanguage(text.language);
    const LanguageScan& scan = scanof(language);
    const Totals totals = totalsof(scan, text);
    for (std::size_t i = 0; i < methods.size(); ++i)
        if (methods[i]->language == language) out[i] = valueof(*methods[i], scan, totals);
    return out;
}

}  // namespace numerika
