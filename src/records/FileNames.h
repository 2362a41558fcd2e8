// The names of the system's own files, each written once. The standard
// index files are named in their table (IndexFiles.h); a saved special
// index is a name the user gives with SpecialIndexExtension.
#pragma once

#include <string_view>

namespace numerika {

// Beside the programs and in every data base directory.
inline constexpr std::string_view SettingsFileName = "numerika.set";
inline constexpr std::string_view ScreenFileName = "numerika.scr";
inline constexpr std::string_view WordListFileName = "words.txt";     // the sample words
inline constexpr std::string_view SortOptionsFileName = "sortopts.dat";  // nummain to numsort

// The data base: the two word data files, the comment file.
inline constexpr std::string_view HebrewGreekFileName = "numerika.dat";  // data file 1
inline constexpr std::string_view EnochianFileName = "numcalls.dat";     // data file 2
inline constexpr std::string_view CommentFileName = "comment.dat";

// What a pack writes before it replaces the files above, and its marker.
inline constexpr std::string_view HebrewGreekPackName = "numerika.new";
inline constexpr std::string_view EnochianPackName = "numcalls.new";
inline constexpr std::string_view CommentPackName = "comment.new";
inline constexpr std::string_view PendingPackName = "numpack.pnd";

// Special indexes: the one being built, and the saved ones.
inline constexpr std::string_view TempIndexName = "temp.idx";
inline constexpr std::string_view SpecialIndexExtension = ".spl";
inline constexpr std::string_view SpecialIndexPattern = "*.spl";

// The printout file offered when output goes to a disk file.
inline constexpr std::string_view PrintoutFileName = "printout.txt";

}  // namespace numerika
