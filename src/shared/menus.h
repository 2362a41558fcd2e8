// The rows of the programs' menus and bars: each row's text and the action
// it starts, in one table. The window and bar lists the programs hand on
// are made from these tables (setupdefinitions), and a choice is turned
// into its action through the same table, so a row cannot drift from what
// it does.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/DataFiles.h"
#include "records/RecordField.h"
#include "records/WordRecord.h"

namespace numerika {

template <class Action>
struct MenuRow {
    std::string_view text;
    Action action;
};

template <class Action>
struct BarRow {
    std::string_view name, help;
    Action action;
};

// The row of a 1-based choice; nothing for Escape or any number outside
// the table.
template <class Row, std::size_t N>
constexpr const Row* chosenrow(const Row (&rows)[N], int choice) {
    return choice >= 1 && static_cast<std::size_t>(choice) <= N ? &rows[choice - 1] : nullptr;
}
template <class Row, std::size_t N>
constexpr auto chosenaction(const Row (&rows)[N], int choice) -> std::optional<decltype(Row::action)> {
    if (const Row* row = chosenrow(rows, choice)) return row->action;
    return std::nullopt;
}

// The lines of a menu window, in the order of its table.
template <class Row, std::size_t N>
std::vector<std::string> menulines(const Row (&rows)[N]) {
    std::vector<std::string> lines;
    lines.reserve(N);
    for (const Row& row : rows) lines.emplace_back(row.text);
    return lines;
}

enum class MainAction { Search, Analyse, Printouts, Maintenance, Exit };
inline constexpr MenuRow<MainAction> MainMenuRows[] = {
    {"Search data base", MainAction::Search},
    {"Analyse words and add to data base", MainAction::Analyse},
    {"Printouts", MainAction::Printouts},
    {"File and index maintenance", MainAction::Maintenance},
    {"Exit to DOS", MainAction::Exit},
};

// A key search goes through the standard index of that number, in its data
// file; the other rows open the Enochian data file first, as ever.
enum class SearchAction { KeySearch, BuildSpecial, LoadSpecial, Return };
struct SearchRow {
    std::string_view text;
    SearchAction action;
    DataFile file;
    int index = 0;  // the standard index of a key search
};
inline constexpr SearchRow SearchMenuRows[] = {
    {" 1. Hebrew and Greek Words", SearchAction::KeySearch, DataFile::HebrewGreek, 1},
    {" 2.   Hebrew normal values", SearchAction::KeySearch, DataFile::HebrewGreek, 2},
    {" 3.   Hebrew with final values", SearchAction::KeySearch, DataFile::HebrewGreek, 3},
    {" 4. Enochian words", SearchAction::KeySearch, DataFile::Enochian, 4},
    {" 5.   Enochian Aurum Solis values", SearchAction::KeySearch, DataFile::Enochian, 5},
    {" 6.   Enochian - Base-eight system", SearchAction::KeySearch, DataFile::Enochian, 6},
    {" 7.   Enochian - Greek equivalent values", SearchAction::KeySearch, DataFile::Enochian, 7},
    {" 8.   Enochian - Hebrew equivalent values", SearchAction::KeySearch, DataFile::Enochian, 8},
    {" 9.   Enochian meanings", SearchAction::KeySearch, DataFile::Enochian, 9},
    {" A. Build special index", SearchAction::BuildSpecial, DataFile::Enochian},
    {" B. Load special index", SearchAction::LoadSpecial, DataFile::Enochian},
    {" C. Return to Main Menu", SearchAction::Return, DataFile::Enochian},
};

// A pack names its data file; a sort names the option numsort is started
// with.
enum class MaintenanceAction { PackData, PackComments, Sort, Return };
struct MaintenanceRow {
    std::string_view text;
    MaintenanceAction action;
    DataFile file = DataFile::HebrewGreek;  // of PackData
    char sortoption = 0;                    // of Sort
};
inline constexpr MaintenanceRow MaintenanceMenuRows[] = {
    {.text = "1. Pack Hebrew / Greek data file", .action = MaintenanceAction::PackData, .file = DataFile::HebrewGreek},
    {.text = "2. Pack Enochian data file", .action = MaintenanceAction::PackData, .file = DataFile::Enochian},
    {.text = "3. Pack Comment file", .action = MaintenanceAction::PackComments},
    {.text = "4. Sort Hebrew / Greek file only", .action = MaintenanceAction::Sort, .sortoption = '4'},
    {.text = "5. Sort Enochian file only", .action = MaintenanceAction::Sort, .sortoption = '5'},
    {.text = "6. Check indexes / sort bad indexes", .action = MaintenanceAction::Sort, .sortoption = '6'},
    {.text = "7. Sort all files", .action = MaintenanceAction::Sort, .sortoption = '7'},
    {.text = "0. Return to Main Menu", .action = MaintenanceAction::Return},
};

// The data file a special index is built over; nothing returns.
inline constexpr MenuRow<std::optional<DataFile>> DataFileMenuRows[] = {
    {"Hebrew / Greek data file         ", DataFile::HebrewGreek},
    {"Enochian data file", DataFile::Enochian},
    {"Return to Search menu", std::nullopt},
};

// The field a special index is built on, in the order of the field codes;
// nothing returns.
inline constexpr MenuRow<std::optional<RecordField>> FieldMenuRows[] = {
    {"1. Word", RecordField::Word},
    {"2. Meaning", RecordField::Meaning},
    {"3. Location Indicator", RecordField::Location},
    {"4. Hebrew normal or Enochian Aurum Solis", RecordField::Value1},
    {"5. Hebrew final or Enochian Octal method", RecordField::Value2},
    {"6. Greek equivalent values", RecordField::Value3},
    {"7. Hebrew equivalent values", RecordField::Value4},
    {"Return to Search menu            ", std::nullopt},
};

enum class RecordAction { Next, Last, Find, Edit, Delete, Recover, ShowAll, Exit };
inline constexpr BarRow<RecordAction> RecordBarRows[] = {
    {"Next", "Display the next record", RecordAction::Next},
    {"Last", "Display the previous record", RecordAction::Last},
    {"Find", "Search for another value using the same key field", RecordAction::Find},
    {"Edit", "Edit the displayed record", RecordAction::Edit},
    {"Delete", "Mark the displayed record for deletion", RecordAction::Delete},
    {"Recover", "Unmark deleted record", RecordAction::Recover},
    {"Show all", "Brief display of all matching records", RecordAction::ShowAll},
    {"eXit", "Return to the Search menu", RecordAction::Exit},
};

enum class EditAction { Word, Meaning, Language, Location, Comments, Exit };
inline constexpr BarRow<EditAction> EditBarRows[] = {
    {"Word", "Modify the Word field", EditAction::Word},
    {"Meaning", "Modify the Meaning field", EditAction::Meaning},
    {"Language", "Modify the Language Type indicator", EditAction::Language},
    {"lOcation", "Modify the Location indicator", EditAction::Location},
    {"Comments", "Change the comment field", EditAction::Comments},
    {"eXit", "Return to the previous menu", EditAction::Exit},
};

// The language chosen (a LanguageCode); No chng and eXit choose none and
// tell themselves apart by their action.
enum class LanguageAction { Keep, Choose, Exit };
struct LanguageRow {
    std::string_view name, help;
    LanguageAction action;
    std::int16_t language = 0;
};
inline constexpr LanguageRow LanguageBarRows[] = {
    {"No chng", "Retain current setting", LanguageAction::Keep},
    {"Hebrew", "Select Hebrew as analysis language", LanguageAction::Choose, LanguageCode::Hebrew},
    {"Enochian", "Select Enochian as analysis language", LanguageAction::Choose, LanguageCode::Enochian},
    {"Greek", "Select Greek as analysis language", LanguageAction::Choose, LanguageCode::Greek},
    {"eXit", "Return to Main Menu", LanguageAction::Exit},
};

// Yes / No questions and the More bar: true for the row that goes on.
inline constexpr BarRow<bool> SaveBarRows[] = {
    {"Yes", "Save this word to the disk file", true},
    {"No", "Continue without saving this word", false},
};
inline constexpr BarRow<bool> KeepIndexBarRows[] = {
    {"No", "Do not save this special index", false},
    {"Yes", "Rename index for later use", true},
};
inline constexpr BarRow<bool> MoreBarRows[] = {
    {"More", "Show next page of matching items", true},
    {"eXit", "Return to single-record display", false},
};

}  // namespace numerika
