// Filling the sort arrays from a data file, sorting them and writing the
// index files of a group.
#include "records/IndexRebuild.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/LittleEndian.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"

namespace numerika {

namespace {

std::int64_t roundedquotient(std::size_t memory, std::int64_t divisor) {
    return roundhalfeven(static_cast<std::int64_t>(memory), divisor);
}

// Where a pass finds its key in the 84 bytes of a WordRecord: word at 0 and
// meaning at 30 (30 bytes each), value1..value4 at 62, 64, 66, 68 (int16
// little-endian), location at 70. Reading the key straight from the record bytes spares
// decoding the whole record on every pass.
constexpr std::size_t keyoffset(RecordField key) {
    switch (key) {
        case RecordField::Word: return 0;
        case RecordField::Meaning: return 30;
        case RecordField::Value1: return 62;
        case RecordField::Value2: return 64;
        case RecordField::Value3: return 66;
        case RecordField::Value4: return 68;
        case RecordField::Location: return 70;
    }
    return 0;
}

std::int16_t valueat(const WordRecord::Bytes& bytes, std::size_t offset) {
    return loadle16signed(bytes.data() + offset);
}

template <class Entry>
bool writeentries(const Settings& settings, std::string_view name, std::span<const Entry> array,
                  std::int64_t n) {
    n = std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(array.size()));
    std::vector<std::int16_t> entries(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = array[i].recordnumber;
    return writeindexfile(settings.dataname(name), entries);
}

// Opens a group's data file for reading its records through the read-ahead
// buffer, creating it empty when missing.
bool opendata(const Settings& settings, IndexGroup group, RecordFile& file) {
    const std::string path = settings.dataname(groupdatafile(group));
    if (!fileexists(path)) {
        RecordFile create;
        if (!create.open(path, WordRecordSize, OpenMode::ReadWriteCreate)) return false;
    }
    return file.open(path, WordRecordSize, OpenMode::ReadOnly);
}

class GroupRun {
public:
    GroupRun(const Settings& settings, IndexGroup group, const PassObserver& observer,
             const PassEntriesSink* sink = nullptr)
        : settings_(settings), group_(group), observer_(observer), sink_(sink) {}

    GroupResult run(const MemoryMeasure& memory) {
        const std::string path = settings_.dataname(groupdatafile(group_));
        if (!opendata(settings_, group_, file_))
            return fail(RebuildStatus::OpenFailed, "Cannot open or create the data file " + path + ".");
        result_.records = datarecordcount(file_.lengthbytes());
        const std::int64_t n = result_.records;
        const std::string name(groupdatafile(group_));
        if (n > MaxWordRecords)
            return fail(RebuildStatus::Refused, name + " holds" + plainnumber(n) +
                                                    "records, more than an index can number (32767).");
        const std::int64_t room = std::min(textcapacity(memory()), valuecapacity(memory()));
        if (n > room)
            return fail(RebuildStatus::Refused, name + " holds" + plainnumber(n) +
                                                    "records; the sort arrays have room for" +
                                                    plainnumber(room) + "only.");

        std::vector<TextSortEntry> texts;
        std::vector<ValueSortEntry> values;
        bool textmade = false, valuemade = false;
        for (const IndexPass& pass : indexpasses(group_)) {
            const bool text = istextfield(pass.index->key);
            // One array at a time, each sized when it is made: the text
            // array is released before the value array exists.
            if (text && !textmade) {
                if (n > textcapacity(memory())) return refusedlate(n);
                texts.resize(static_cast<std::size_t>(n));
                textmade = true;
            } else if (!text && !valuemade) {
                std::vector<TextSortEntry>().swap(texts);
                if (n > valuecapacity(memory())) return refusedlate(n);
                values.resize(static_cast<std::size_t>(n));
                valuemade = true;
            }
            const bool ok = text ? textpass(pass, std::span(texts)) : valuepass(pass, std::span(values));
            if (!ok) return result_;
        }
        if (!sink_) commitwordindex();
        return result_;
    }

private:
    GroupResult fail(RebuildStatus status, std::string message) {
        result_.status = status;
        result_.message = std::move(message);
        return result_;
    }

    GroupResult refusedlate(std::int64_t n) {
        return fail(RebuildStatus::Refused, "Not enough memory to sort" + plainnumber(n) + "records.");
    }

    void notify(const IndexPass& pass, PassStep step, std::int64_t taken) {
        if (observer_) observer_(pass, step, taken);
    }

    // The bytes of record r. A trailing partial record (it counts when it
    // holds more than half a record) is laid over a blank record, so its
    // missing text reads as blanks and its missing values as 0.
    bool readrecord(std::int64_t r, WordRecord::Bytes& bytes) {
        if (!file_.read(r, bytes)) {
            fail(RebuildStatus::ReadFailed, "Cannot read record" + plainnumber(r) + "of " + file_.path() + ".");
            return false;
        }
        if (const std::size_t present = file_.presentbytes(r); present < WordRecordSize)
            std::copy(blank_.begin() + static_cast<std::ptrdiff_t>(present), blank_.end(),
                      bytes.begin() + static_cast<std::ptrdiff_t>(present));
        return true;
    }

    // The word index is the one the index check compares with its data
    // file, so it takes the place of the old one only after every other
    // index of the group is whole: its pass writes it under a staging name
    // and commitwordindex renames it at the end. A rebuild cut off anywhere
    // before leaves the old word index, which the next check finds out of
    // step (after a pack or an addition) and so rebuilds the whole group.
    template <class Entry>
    bool finish(const IndexPass& pass, std::span<const Entry> array, std::int64_t k) {
        notify(pass, PassStep::Writing, k);
        if (sink_) {
            std::vector<std::int16_t> entries(static_cast<std::size_t>(k));
            for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = array[i].recordnumber;
            (*sink_)(pass, entries);
            return true;
        }
        const std::string_view name = pass.index->filename;
        const std::string path = settings_.dataname(name);
        const bool word = name == groupwordindex(group_);
        if (writeindex(settings_, word ? stagingname(name) : std::string(name), array, k))
            return true;
        fail(RebuildStatus::WriteFailed, "Cannot write the index file " + path + "; the old one is kept.");
        return false;
    }

    static std::string stagingname(std::string_view indexname) { return std::string(indexname) + ".new"; }

    void commitwordindex() {
        const std::string name(groupwordindex(group_));
        const std::string path = settings_.dataname(name);
        if (!renamefile(settings_.dataname(stagingname(name)), path)) {
            fail(RebuildStatus::WriteFailed, "Cannot put the new index file " + path + " in place; the old one is kept.");
            return;
        }
        if (!syncdirectoryof(path))
            fail(RebuildStatus::NotDurable, "The new index file " + path +
                                                " is in place, but its directory could not be synced: whether it "
                                                "survives a power failure is unknown.");
    }

    bool textpass(const IndexPass& pass, std::span<TextSortEntry> array) {
        notify(pass, PassStep::Reading, 0);
        const auto n = static_cast<std::int64_t>(array.size());
        const std::size_t at = keyoffset(pass.index->key);
        // A key narrower than the sort key (location) is blank padded.
        const std::size_t width = std::min(fieldwidth(pass.index->key), TextSortEntry{}.key.size());
        WordRecord::Bytes bytes;
        for (std::int64_t r = 1; r <= n; ++r) {
            if (!readrecord(r, bytes)) return false;
            TextSortEntry& e = array[static_cast<std::size_t>(r - 1)];
            e.recordnumber = static_cast<std::int16_t>(r);
            e.key.fill(' ');
            std::memcpy(e.key.data(), bytes.data() + at, width);
        }
        notify(pass, PassStep::Sorting, n);
        sorttext(1, static_cast<int>(n), array);
        return finish(pass, std::span<const TextSortEntry>(array), n);
    }

    bool valuepass(const IndexPass& pass, std::span<ValueSortEntry> array) {
        notify(pass, PassStep::Reading, 0);
        const auto n = static_cast<std::int64_t>(array.size());
        std::int64_t k = 0;
        const std::size_t at = keyoffset(pass.index->key);
        WordRecord::Bytes bytes;
        for (std::int64_t r = 1; r <= n; ++r) {
            if (!readrecord(r, bytes)) return false;
            const std::int16_t v = valueat(bytes, at);
            if (pass.nonzeroonly && v == 0) continue;
            array[static_cast<std::size_t>(k++)] = {static_cast<std::int16_t>(r), v};
        }
        notify(pass, PassStep::Sorting, k);
        sortvalues(1, static_cast<int>(k), array);
        return finish(pass, std::span<const ValueSortEntry>(array), k);
    }

    const Settings& settings_;
    IndexGroup group_;
    const PassObserver& observer_;
    const PassEntriesSink* sink_;
    const WordRecord::Bytes blank_ = WordRecord{}.encode();
    RecordFile file_;
    GroupResult result_;
};

}  // namespace

std::int64_t textcapacity(std::size_t memory) { return roundedquotient(memory, 33); }

std::int64_t valuecapacity(std::size_t memory) {
    return std::min<std::int64_t>(roundedquotient(memory, 5), MaxWordRecords);
}

GroupResult rebuildgroup(const Settings& settings, IndexGroup group, const MemoryMeasure& memory,
                         const PassObserver& observer) {
    return GroupRun(settings, group, observer).run(memory);
}

GroupResult sortgroup(const Settings& settings, IndexGroup group, const MemoryMeasure& memory,
                      const PassEntriesSink& sink) {
    return GroupRun(settings, group, {}, &sink).run(memory);
}

WordIndexCheck checkwordindex(const Settings& settings, IndexGroup group) {
    WordIndexCheck check;
    RecordFile data;
    if (!opendata(settings, group, data)) {
        check.status = RebuildStatus::OpenFailed;
        check.message = "Cannot open or create the data file " + settings.dataname(groupdatafile(group)) + ".";
        return check;
    }
    check.records = datarecordcount(data.lengthbytes());
    data.close();

    const std::string index = settings.dataname(groupwordindex(group));
    const auto length = filelength(index);
    if (!length) {
        if (!writeindexfile(index, {})) {
            check.status = RebuildStatus::WriteFailed;
            check.message = "Cannot create the index file " + index + ".";
        }
        return check;
    }
    check.entries = roundhalfeven(*length, static_cast<std::int64_t>(IndexEntrySize));
    return check;
}

bool writeindex(const Settings& settings, std::string_view name, std::span<const TextSortEntry> array,
                std::int64_t n) {
    return writeentries(settings, name, array, n);
}

bool writeindex(const Settings& settings, std::string_view name, std::span<const ValueSortEntry> array,
                std::int64_t n) {
    return writeentries(settings, name, array, n);
}

}  // namespace numerika
