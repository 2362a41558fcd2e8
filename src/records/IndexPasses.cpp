// The pass table: every message text exactly as the rebuild screen shows it.
#include "records/IndexPasses.h"

#include <array>
#include <string>

#include "records/DataFiles.h"

namespace numerika {

namespace {

// Holds the fixed table of rebuild passes and hands out the slice that belongs to one data file,
// together with that file's name, its word index and the number format used in messages. The
// rebuild walks a slice in table order, so the order of rows is the order of work. Rows name their
// index by a number from 1, which this function turns into a pointer: index(9) is element 8 of
// StandardIndexes.
constexpr const StandardIndex* index(int number) { return &StandardIndexes[static_cast<std::size_t>(number - 1)]; }

// Within a group the passes with text keys must come before those with value keys, because
// GroupRun releases its text array at the first value pass and does not fill it again. So pass 5
// takes index 9 before passes 6 to 9 take indexes 5 to 8.
constexpr std::array<IndexPass, 9> Passes{{
    {1, IndexGroup::HebrewGreek, index(1), false, 0, 0, {},
     {5, "Reading Hebrew/Greek words into sort array."},
     {6, "Sorting on words...."},
     {7, "Sort complete. Writing index file 'hword.idx'...."}},
    {2, IndexGroup::HebrewGreek, index(2), false, 5, 8, {},
     {5, "Reading Hebrew normal values..."},
     {6, "Sorting...."},
     {7, "Sort complete. Writing index file 'hsng.idx'..."}},
    {3, IndexGroup::HebrewGreek, index(3), true, 5, 8, {},
     {5, "Reading Hebrew/Greek with final values."},
     {6, "Records with non-zero final values. Sorting...."},
     {7, "Sort complete. Writing index file 'hfin.idx'...."}},
    {4, IndexGroup::Enochian, index(4), false, 5, 8, {},
     {5, "Reading Enochian words into sort array."},
     {6, "Sorting...."},
     {7, "Sort complete. Writing index file 'ewords.idx'...."}},
    {5, IndexGroup::Enochian, index(9), false, 5, 8, {},
     {5, "Reading Enochian meanings into sort array..."},
     {6, "Sorting...."},
     {7, "Sort completed. Writing index file 'emn.idx'...."}},
    {6, IndexGroup::Enochian, index(5), false, 5, 9,
     {5, "Sorting Enochian values."},
     {6, "Reading Aurum Solis values."},
     {7, "Sorting...."},
     {8, "Sort complete. Writing index file 'eas.idx'...."}},
    {7, IndexGroup::Enochian, index(6), false, 6, 9, {},
     {6, "Reading Octal System values."},
     {7, "Sorting...."},
     {8, "Sort complete. Writing index file 'eoctal.idx'...."}},
    {8, IndexGroup::Enochian, index(7), false, 6, 9, {},
     {6, "Reading Greek Equivalent values."},
     {7, "Sorting...."},
     {8, "Sort complete. Writing index file 'egeo.idx'...."}},
    {9, IndexGroup::Enochian, index(8), false, 6, 9, {},
     {6, "Reading Hebrew Equivalent values."},
     {7, "Sorting...."},
     {8, "Sort complete. Writing index file 'ehse.idx'...."}},
}};

}  // namespace

// Slices by position, not by the group field: elements 0 to 2, then 3 to 8. Adding or moving a
// pass means adjusting these numbers.
std::span<const IndexPass> indexpasses(IndexGroup group) {
    return group == IndexGroup::HebrewGreek ? std::span(Passes).subspan(0, 3) : std::span(Passes).subspan(3, 6);
}

std::string_view groupdatafile(IndexGroup group) {
    return group == IndexGroup::HebrewGreek ? HebrewGreekFileName : EnochianFileName;
}

// Must agree with the indexes of passes 1 and 4: GroupRun stages the pass whose file name equals
// this one and renames it last.
std::string_view groupwordindex(IndexGroup group) {
    return index(group == IndexGroup::HebrewGreek ? 1 : 4)->filename;
}

// The blanks let callers join words directly: "holds", 40 and "records" become "holds 40 records".
std::string plainnumber(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace numerika
