// Saved special indexes on disk: listing, checking, "temp.idx", names and saving.
#include "search/termindexfile.h"

#include "platform/Blanks.h"
#include "platform/FileSystem.h"
#include "records/IndexFiles.h"
#include "records/WordRecord.h"
#include "records/DataFiles.h"

namespace numerika {

namespace {

constexpr std::string_view NameSigns = "(){}#$%^&!-_'~@";

// Lower-case letters fail here, so validindexname must capitalise the name before it tests the
// characters.
bool namecharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || NameSigns.find(c) != std::string_view::npos;
}

}  // namespace

std::vector<std::string> listspecialindexes(const Settings& settings) {
    std::vector<std::string> names;
    for (std::string& name : listfiles(settings.dataname(SpecialIndexPattern))) {
        // The name must still be whole here, since the move below empties it. Skipped entries take
        // no place under the cap, because the size is tested only after a name is kept.
        if (!fileexists(settings.dataname(name))) continue;  // a directory of that name
        names.push_back(std::move(name));
        if (names.size() == MaxSpecialIndexes) break;
    }
    return names;
}

// Problems found while reading return at once, with signature, datafile, fieldcode and
// recordentries still 0. Once the signature is read these are filled before the range tests, so a
// caller can see them even when the index is refused.
SpecialIndexCheck checkspecialindex(const std::string& path) {
    SpecialIndexCheck check;
    const SignatureRead sig = readsignaturefile(path);
    switch (sig.status) {
        case FileStatus::Ok: break;
        case FileStatus::Missing: check.problem = SpecialIndexProblem::Missing; return check;
        case FileStatus::NotOrdinary: check.problem = SpecialIndexProblem::NotOrdinary; return check;
        case FileStatus::EmptySpecialIndex: check.problem = SpecialIndexProblem::Empty; return check;
        case FileStatus::OddIndexLength: check.problem = SpecialIndexProblem::OddLength; return check;
        // Any read status without a case of its own counts as unreadable, so a new status is
        // refused rather than let through.
        default: check.problem = SpecialIndexProblem::Unreadable; return check;
    }
    check.signature = sig.signature;
    check.datafile = signaturedatafile(sig.signature);
    check.fieldcode = signaturefieldcode(sig.signature);
    check.recordentries = sig.recordentries;
    // The count is tested before the signature, so a file of one entry is reported as NoRecords
    // even if that entry is also a bad signature. For two record entries and signature 516, the
    // data file is 2 and the field 4, which gives None.
    if (sig.recordentries < 1)
        check.problem = SpecialIndexProblem::NoRecords;
    else if (sig.recordentries > MaxWordRecords)
        check.problem = SpecialIndexProblem::TooLong;
    else if (!datafileofnumber(check.datafile) || !fieldofcode(check.fieldcode))
        check.problem = SpecialIndexProblem::BadSignature;
    else
        check.problem = SpecialIndexProblem::None;
    return check;
}

std::string specialindexproblem(std::string_view name, SpecialIndexProblem problem) {
    std::string_view why;
    switch (problem) {
        case SpecialIndexProblem::None: return {};
        case SpecialIndexProblem::Missing: why = " does not exist."; break;
        case SpecialIndexProblem::Unreadable: why = " cannot be read; not loaded."; break;
        case SpecialIndexProblem::NotOrdinary: why = " is not an ordinary file; not loaded."; break;
        case SpecialIndexProblem::Empty: why = " is empty; not loaded."; break;
        case SpecialIndexProblem::OddLength: why = " is damaged (odd length); not loaded."; break;
        case SpecialIndexProblem::NoRecords: why = " holds no records; not loaded."; break;
        case SpecialIndexProblem::TooLong: why = " is too long for a data file; not loaded."; break;
        case SpecialIndexProblem::BadSignature: why = " names no data file or field; not loaded."; break;
    }
    constexpr std::size_t Width = 76;
    const std::string_view lead = "Index ";
    // Only the name is shortened, so the reason is always shown whole. The longest reasons have 41
    // characters, leaving 76 - 6 - 41 = 29 for the name. The subtraction is unsigned, so a reason
    // must stay within 70 characters.
    const std::size_t room = Width - lead.size() - why.size();
    std::string shown(name.substr(0, room));
    return std::string(lead) + shown + std::string(why);
}

bool validindexname(std::string_view name) {
    // The capitals serve only this test. The caller's name is unchanged, and specialindexpath
    // keeps whatever case it is given.
    const std::string upper = uppercase(trimright(name));
    if (upper.empty() || upper.size() > IndexNameWidth) return false;
    for (const char c : upper)
        if (!namecharacter(c)) return false;
    return true;
}

std::string tempindexpath(const Settings& settings) { return settings.dataname(TempIndexName); }

std::string specialindexpath(const Settings& settings, std::string_view name) {
    return settings.dataname(std::string(trimblanks(name)) + std::string(SpecialIndexExtension));
}

// This has to succeed before savetempindex, which renames the file away; another save needs
// another write.
bool writetempindex(const Settings& settings, std::span<const std::int16_t> entries, std::int16_t signature) {
    const std::string path = tempindexpath(settings);
    // The old one goes first, so a failed write leaves no stale index
    // under the name.
    if (fileexists(path)) deletefile(path);
    return writespecialindex(path, entries, signature);
}

// The name should have passed validindexname first, since the pattern below relies on its
// character rule.
std::vector<std::string> existingspecialindexes(const Settings& settings, std::string_view name) {
    // The allowed name characters hold no wildcard, so the pattern matches
    // exactly this name, case-insensitively.
    std::vector<std::string> found;
    for (std::string& n : listfiles(specialindexpath(settings, name)))
        if (fileexists(settings.dataname(n))) found.push_back(std::move(n));
    return found;
}

bool savetempindex(const Settings& settings, std::string_view name) {
    const std::string target = specialindexpath(settings, name);
    // The list is taken before the rename, so it holds only the indexes that were there before
    // this save.
    const std::vector<std::string> before = existingspecialindexes(settings, name);
    if (!renamefile(tempindexpath(settings), target)) return false;
    syncdirectoryof(target);
    const std::string targetname = basenameof(target);
    // Deleting comes last, so a failed rename has removed nothing. The comparison is
    // case-sensitive and spares the target's own spelling, which now names the new index.
    for (const std::string& n : before)
        if (n != targetname) deletefile(settings.dataname(n));
    return true;
}

}  // namespace numerika
