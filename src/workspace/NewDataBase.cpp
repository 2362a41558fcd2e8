// Creating the missing files of a new data base.
#include "workspace/NewDataBase.h"

#include "platform/FileSystem.h"
#include "platform/RecordFile.h"
#include "platform/TextFile.h"
#include "records/FileNames.h"
#include "records/CommentRecord.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"
#include "records/Settings.h"

namespace numerika {

namespace {

// Creates name empty when it is missing.
bool createifmissing(const std::string& name, std::size_t recordsize) {
    if (fileexists(name)) return true;
    RecordFile file;
    return file.open(name, recordsize, OpenMode::ReadWriteCreate) && file.sync();
}

NewDataBase failed(std::string why) {
    NewDataBase r;
    r.error = std::move(why);
    return r;
}

}  // namespace

NewDataBase setupnewdatabase(const std::string& programdir, const std::string& here) {
    NewDataBase result;
    const std::string screen(ScreenFileName);
    if (!fileexists(screen)) {
        const auto bytes = readfilebytes(programdir + screen);
        if (!bytes || !writefileatomically(screen, *bytes))
            return failed("cannot copy the screen file " + programdir + screen + " here");
    }

    for (const int datafile : {1, 2}) {
        const std::string name(datafilename(datafile));
        const auto length = filelength(name);
        if (length && datarecordcount(*length) > 0) {
            result.keptdata = true;
            continue;
        }
        if (!createifmissing(name, WordRecordSize)) return failed("cannot create " + name);
        for (const StandardIndex& index : StandardIndexes) {
            const std::string indexname(index.filename);
            if (index.datafile == datafile && !fileexists(indexname) && !writeindexfile(indexname, {}))
                return failed("cannot create " + indexname);
        }
    }
    if (!createifmissing(std::string(CommentFileName), CommentRecordSize))
        return failed("cannot create " + std::string(CommentFileName));

    // An empty ProgramPath: the programs find each other beside the running
    // one, so neither the data base nor the programs are tied to a place.
    if (!writesettings(Settings{drivetext(programdir), drivetext(here), "", ""}))
        return failed("cannot write the settings file " + std::string(SettingsFileName));
    result.made = true;
    return result;
}

}  // namespace numerika
