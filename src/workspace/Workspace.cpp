// Making a workspace: the sample words go through analyseword and the data
// file API, the indexes through the rebuild.
#include "workspace/Workspace.h"

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/Analyse.h"
#include "platform/ArrayMemory.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/WriterLock.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/ScreenFile.h"
#include "records/Settings.h"
#include "records/IndexRebuild.h"
#include "workspace/ImportLexicon.h"
#include "workspace/WordList.h"

namespace numerika {

namespace {

// Where a workspace is built: beside a new directory, or inside an
// existing one.
constexpr const char* StagingName = ".making";

// Leaves made false and the counts at zero, which is how callers tell a refusal from a finished
// workspace.
WorkspaceReport refusal(std::string message) {
    WorkspaceReport r;
    r.message = std::move(message);
    return r;
}

// A directory as it is typed in a shell command: in single quotes unless
// it holds only characters the shell takes as they are.
std::string shellword(std::string_view text) {
    constexpr std::string_view plain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+,:@%";
    if (!text.empty() && text.find_first_not_of(plain) == std::string_view::npos) return std::string(text);
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The command that adds the dictionaries to the workspace in finaldir
// (with more options after them, such as "--refresh").
std::string importcommand(std::string finaldir, std::string_view more = {}) {
    while (finaldir.size() > 1 && finaldir.back() == '/') finaldir.pop_back();
    return "\"numerika import -C " + shellword(finaldir) + " --lexicon strongs" +
           (more.empty() ? std::string() : " " + std::string(more)) + "\"";
}

// The dictionaries after the sample words, through the import that
// rebuilds the indexes of the grown file. False when the source requires
// them and nothing of them could be added (report.message says why).
bool addlexicon(const std::string& dir, const std::string& finaldir, const std::string& swordpath,
                LexiconSource source, WorkspaceReport& report) {
    if (source == LexiconSource::Skipped) return true;
    const LexiconImport r = importlexicon(dir, dictionaries(), swordpath, MissingModule::Skip);
    // A damaged dictionary is said first; the others are stored all the same.
    std::string damaged;
    for (const std::string& d : r.damaged) damaged += d + ". ";
    const std::string command = importcommand(finaldir);
    if (!r.ok) {
        if (source == LexiconSource::Required) {
            report.message = damaged + "The lexicon cannot be added: " + r.error + "; nothing was made.";
            return false;
        }
        report.lexiconnote = damaged + "The lexicon was not added: " + r.error +
                             ". To add it, install sword-dict-strongs-hebrew and sword-dict-strongs-greek, then run " +
                             command + ".";
        return true;
    }
    if (!r.damaged.empty())
        report.lexiconnote = damaged + "To add it once reinstalled, run " + command + ".";
    // A KJV that is installed but cannot be read leaves the words without
    // their counts; one that is not installed is the user's choice.
    if (!r.counted && !r.counterror.empty()) {
        if (!report.lexiconnote.empty()) report.lexiconnote += " ";
        report.lexiconnote += "The occurrences were not counted: " + r.counterror +
                              "; to add them once it is reinstalled, run " + importcommand(finaldir, "--refresh") + ".";
    }
    if (!r.missing.empty()) {
        if (!report.lexiconnote.empty()) report.lexiconnote += " ";
        report.lexiconnote += "Not installed under " + swordpath + ":";
        for (const std::string& m : r.missing) report.lexiconnote += " " + m;
        report.lexiconnote += "; to add it later, install it and run " + command + ".";
    }
    report.lexiconwords = r.stored.added[0];
    for (const DictionaryReport& d : r.read) report.lexiconleftout += static_cast<int>(d.leftout.size());
    // Only those stored are named: a damaged or missing one is said above.
    report.lexiconfrom = r.read.size() == 1 ? "the " + std::string(r.read[0].dictionary->title) + " dictionary"
                                            : "Strong's Hebrew and Greek dictionaries";
    report.hebrewgreek += r.stored.added[0];
    CommentFile comments;
    if (comments.open(dir + std::string(CommentFileName), OpenMode::ReadOnly) == FileStatus::Ok)
        report.commentlines = static_cast<int>(comments.count());
    return true;
}

// Makes the directory a workspace is built in, "" when done. One left empty
// by an interrupted run is taken; anything else of that name may be the
// user's and stays, and nothing is made.
std::string makestaging(const std::string& staging) {
    if (pathkind(staging) != PathKind::Missing && !removeemptydirectory(staging))
        return staging + " is in the way (perhaps left by an interrupted run); nothing was changed. Move it away "
                         "and try again.";
    if (!makedirectories(staging)) return "Cannot create " + staging + ".";
    return {};
}

// An existing directory that holds no workspace: the workspace is built in
// a hidden directory inside it, then its files are renamed into place, the
// settings last, so the directory counts as a data base only when whole.
// A file of the same name already there is never replaced.
WorkspaceReport fillexisting(const std::string& name, const std::string& shareddir, const std::string& swordpath,
                             LexiconSource source) {
    const std::string dir = name + "/";
    if (holdsworkspace(dir)) return refusal(name + " already holds a data base; nothing was changed.");
    const std::string staging = dir + StagingName;
    if (const std::string why = makestaging(staging); !why.empty()) return refusal(why);
    WorkspaceReport report = fillworkspace(staging + "/", shareddir, dir, swordpath, source);
    std::vector<std::string> files;
    if (report.made) {
        files = listfiles(staging + "/*");
        // The writer lock of the import stays behind: the lock of the
        // directory is its own.
        std::erase(files, std::string(WriterLockFileName));
        // The settings last: until they are there, the directory is no data base.
        std::stable_partition(files.begin(), files.end(), [](const std::string& f) { return f != SettingsFileName; });
        for (const std::string& f : files)
            if (pathkind(dir + f) != PathKind::Missing) {
                report = refusal(name + " already holds " + f + "; nothing was changed.");
                break;
            }
    }
    if (report.made) {
        for (const std::string& f : files)
            if (!renamefile(staging + "/" + f, dir + f)) {
                report = refusal("Cannot move " + f + " into " + name + ".");
                break;
            }
        if (report.made && !syncdirectoryof(dir + std::string(SettingsFileName)))
            report = refusal("Cannot write the directory " + name + " to the disk.");
    }
    removetree(staging);
    return report;
}

}  // namespace

// One of the four files is enough. A directory with just a screen file or indexes does not count
// as a workspace.
bool holdsworkspace(const std::string& dir) {
    for (const std::string_view name : {SettingsFileName, HebrewGreekFileName, EnochianFileName, CommentFileName})
        if (fileexists(dir + std::string(name))) return true;
    return false;
}

WorkspaceReport fillworkspace(const std::string& dir, const std::string& shareddir, const std::string& datadrive,
                              const std::string& swordpath, LexiconSource source) {
    if (holdsworkspace(dir)) return refusal(dir + " already holds a workspace; nothing was changed.");
    if (source == LexiconSource::Required && !directoryexists(swordpath))
        return refusal("The SWORD directory " + swordpath + " does not exist; nothing was made.");

    const std::string listpath = shareddir + std::string(WordListFileName);
    const auto lines = readlines(listpath);
    if (!lines) return refusal("Cannot read the word list " + listpath + ".");
    const WordList list = parsewordlist(*lines);
    if (!list.error.empty())
        return refusal(listpath + ", line " + std::to_string(list.errorline) + ": " + list.error + ".");

    const std::string screenpath = shareddir + std::string(ScreenFileName);
    // Checked as the programs will read it, then copied byte for byte.
    if (const ScreenFileRead check = readscreenfile(screenpath); !check.lines)
        return refusal("Cannot make the workspace: " + check.error + ".");
    const auto screen = readfilebytes(screenpath, ScreenFileMaxBytes);
    if (!screen) return refusal("Cannot make the workspace: the screen file " + screenpath + " cannot be read.");

    const Settings settings{drivetext(shareddir), drivetext(datadrive), "", ""};
    if (!writefileatomically(dir + std::string(ScreenFileName), *screen) || !writesettings(settings, dir + std::string(SettingsFileName)))
        return refusal("Cannot write the settings and screen files in " + dir + ".");

    // The data and comment files, appended word by word: the word record
    // first, then its comment lines at the end of "comment.dat".
    WorkspaceReport report;
    {
        std::array<OpenDataFile, 2> data;
        CommentFile comments;
        if (data[0].open(dir + std::string(HebrewGreekFileName), OpenMode::ReadWriteCreate) != FileStatus::Ok ||
            data[1].open(dir + std::string(EnochianFileName), OpenMode::ReadWriteCreate) != FileStatus::Ok ||
            comments.open(dir + std::string(CommentFileName), OpenMode::ReadWriteCreate) != FileStatus::Ok)
            return refusal("Cannot create the data files in " + dir + ".");
        for (const SampleWord& w : list.words) {
            WordRecord record;
            record.setword(w.word);
            record.setmeaning(w.meaning);
            record.setlocation(w.location);
            record.language = w.language;
            analyseword(record);
            if (!w.comments.empty()) {
                record.commentstart = static_cast<std::int32_t>(comments.nextstart());
                record.commentcount = static_cast<std::int16_t>(w.comments.size());
            }
            OpenDataFile& file = data[static_cast<std::size_t>(datafileoflanguage(record.language) - 1)];
            std::int64_t number = 0;
            if (file.append(record, number) != FileStatus::Ok)
                return refusal("Cannot store the word " + w.word + " in " + file.path() + ".");
            for (std::size_t k = 0; k < w.comments.size(); ++k)
                if (comments.write(record.commentstart + static_cast<std::int64_t>(k),
                                   CommentRecord::fromtext(w.comments[k])) != FileStatus::Ok)
                    return refusal("Cannot store the comments of " + w.word + ".");
        }
        if (!data[0].sync() || !data[1].sync() || !comments.sync())
            return refusal("Cannot write the data files in " + dir + " to the disk.");
        report.hebrewgreek = static_cast<int>(data[0].count());
        report.enochian = static_cast<int>(data[1].count());
        report.commentlines = static_cast<int>(comments.count());
    }

    Settings here = settings;
    here.datapath = dir;
    for (const IndexGroup group : {IndexGroup::HebrewGreek, IndexGroup::Enochian}) {
        const GroupResult r = rebuildgroup(here, group, [] { return ArrayMemoryBound; });
        if (r.status != RebuildStatus::Ok) return refusal(r.message);
    }
    if (!addlexicon(dir, datadrive, swordpath, source, report)) return report;
    report.made = true;
    return report;
}

WorkspaceReport makeworkspace(const std::string& target, const std::string& shareddir, const std::string& swordpath,
                              LexiconSource source) {
    std::string name = target;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (name.empty() || name == "/") return refusal(target + " is not a directory name.");
    if (directoryexists(name)) return fillexisting(name, shareddir, swordpath, source);
    if (pathkind(name) != PathKind::Missing) return refusal(name + " already exists and is not a directory; it is left as it is.");
    const std::string staging = name + StagingName;
    if (const std::string why = makestaging(staging); !why.empty()) return refusal(why);
    WorkspaceReport report = fillworkspace(staging + "/", shareddir, name + "/", swordpath, source);
    if (report.made && !renamefile(staging, name)) report = refusal("Cannot rename the new workspace to " + name + ".");
    if (!report.made) removetree(staging);
    return report;
}

}  // namespace numerika
