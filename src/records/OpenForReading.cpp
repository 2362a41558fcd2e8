// The readers' step before reading (see OpenForReading.h).
#include "records/OpenForReading.h"

#include "platform/FileSystem.h"
#include "platform/WriterLock.h"
#include "records/FileNames.h"
#include "records/PendingPack.h"

namespace numerika {

ReadReadiness openforreading(const Settings& settings, bool lockheld) {
    if (!fileexists(settings.dataname(PendingPackName))) return {};
    // A lock this process holds cannot be taken a second time: flock is
    // per open file, so a second take would be refused by the first.
    WriterLock lock;
    if (!lockheld) lock = WriterLock::acquire(settings.datapath);
    if (lockheld || lock.held()) {
        switch (finishpendingpack(settings)) {
            case PendingStatus::None:
            case PendingStatus::Finished:
            case PendingStatus::Undone:
                return {};
            default:
                break;
        }
    }
    return {false, pendingrefusal()};
}

}  // namespace numerika
