// The write fault hook of the tests and the fault kinds built on it (see
// FaultInjection.h).
#include "platform/faults/FaultInjection.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace numerika {

namespace {
using VerdictHook = std::function<WriteVerdict(const std::string&, std::int64_t, std::size_t)>;

// The one process-wide mutable object, test-only by contract.
VerdictHook& hook() {
    static VerdictHook h;
    return h;
}

void sethook(VerdictHook h) { hook() = std::move(h); }

using StepHook = std::function<bool(FileStep, const std::string&)>;

StepHook& stephook() {
    static StepHook h;
    return h;
}

// A lowered file-size limit: the kernel cuts a write at the limit (a real
// short write, the first bytes of the caller's own data) and fails the next
// attempt with EFBIG, as a full disk would. SIGXFSZ, which comes with that
// failure, is ignored, or ends the process for a power cut in mid-write.
// Test-only, like the hook; one limit at a time.
class SizeLimit {
public:
    bool armed() const { return armed_; }
    bool endafter() const { return endafter_; }

    bool arm(std::int64_t bytes, bool endafter) {
        lift();
        if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) return false;
        struct sigaction action{};
        action.sa_handler = endafter ? &endnow : SIG_IGN;
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGXFSZ, &action, &savedaction_) != 0) return false;
        rlimit lowered = saved_;
        const auto limit = static_cast<rlim_t>(std::max<std::int64_t>(bytes, 0));
        // A hard limit below it already cuts sooner: no limit of ours then.
        const bool lowerable = saved_.rlim_max == RLIM_INFINITY || limit < saved_.rlim_max;
        lowered.rlim_cur = limit;
        if (!lowerable || ::setrlimit(RLIMIT_FSIZE, &lowered) != 0) {
            ::sigaction(SIGXFSZ, &savedaction_, nullptr);
            return false;
        }
        armed_ = true;
        endafter_ = endafter;
        return true;
    }

    void lift() {
        if (!armed_) return;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &savedaction_, nullptr);
        armed_ = false;
        endafter_ = false;
    }

private:
    static void endnow(int) { ::_exit(FaultExitStatus); }

    bool armed_ = false;
    bool endafter_ = false;
    rlimit saved_{};
    struct sigaction savedaction_{};
};

SizeLimit& sizelimit() {
    static SizeLimit s;
    return s;
}

// Arms the limit so that this write keeps half of the bytes it would add to
// the file. False when it adds none (a write over existing bytes): a full
// disk cannot cut it.
bool cutwrite(const std::string& path, std::int64_t offset, std::size_t size, bool endafter) {
    struct stat st{};
    const std::int64_t length = ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
    // An appending stream writes at the end of what it wrote so far.
    const std::int64_t start = offset >= 0 ? offset : length;
    const std::int64_t end = start + static_cast<std::int64_t>(size);
    const std::int64_t grows = std::max(start, length);
    if (end <= grows) return false;
    return sizelimit().arm(grows + (end - grows) / 2, endafter);
}

}  // namespace

void setwritefaulthook(WriteFaultHook h) {
    if (!h) return clearwritefaulthook();
    sethook([h = std::move(h)](const std::string& path, std::int64_t offset, std::size_t size) {
        return h(path, offset, size) ? WriteVerdict::Fail : WriteVerdict::Go;
    });
}
void clearwritefaulthook() { hook() = nullptr; }

WriteVerdict writeverdict(const std::string& path, std::int64_t offset, std::size_t size) {
    const auto& h = hook();
    return h ? h(path, offset, size) : WriteVerdict::Go;
}

bool stepfails(FileStep step, const std::string& path) {
    const auto& h = stephook();
    return h && h(step, path);
}

FaultAtStep::FaultAtStep(int n, StepFault kind) : state_(std::make_shared<State>()) {
    auto state = state_;
    stephook() = [state, n, kind](FileStep step, const std::string& path) {
        if (++state->seen != n) return false;
        state->hit = (step == FileStep::Sync ? "fsync " : "rename to ") + path;
        if (kind == StepFault::End) ::_exit(FaultExitStatus);
        return true;
    };
}

FaultAtStep::~FaultAtStep() { stephook() = nullptr; }

FailNthWrite::FailNthWrite(int n, bool sticky) : seen_(std::make_shared<int>(0)) {
    auto seen = seen_;
    sethook([seen, n, sticky](const std::string&, std::int64_t, std::size_t) {
        const int k = ++*seen;
        return (sticky ? k >= n : k == n) ? WriteVerdict::Fail : WriteVerdict::Go;
    });
}

FailNthWrite::~FailNthWrite() { clearwritefaulthook(); }

FaultAtWrite::FaultAtWrite(int n, WriteFault kind, bool sticky) : state_(std::make_shared<State>()) {
    auto state = state_;
    sethook([state, n, kind, sticky](const std::string& path, std::int64_t offset, std::size_t size) {
        // A short write armed at the previous write is over by now.
        if (sizelimit().armed()) {
            const bool end = sizelimit().endafter();
            sizelimit().lift();
            if (end) ::_exit(FaultExitStatus);  // the writer did not try again
        }
        const int k = ++state->seen;
        state->paths.push_back(path);
        if (n <= 0 || k < n) return WriteVerdict::Go;
        if (k > n) return sticky ? WriteVerdict::Fail : WriteVerdict::Go;
        state->hitpath = path;
        // A cut write must reach the file now, under the lowered limit,
        // rather than wait in a writer's buffer until the limit is lifted.
        switch (kind) {
            case WriteFault::Fail: return WriteVerdict::Fail;
            case WriteFault::End: ::_exit(FaultExitStatus);
            case WriteFault::Short: return cutwrite(path, offset, size, false) ? WriteVerdict::Now : WriteVerdict::Fail;
            case WriteFault::ShortThenEnd:
                if (!cutwrite(path, offset, size, true)) ::_exit(FaultExitStatus);
                return WriteVerdict::Now;
        }
        return WriteVerdict::Fail;
    });
}

FaultAtWrite::~FaultAtWrite() {
    clearwritefaulthook();
    sizelimit().lift();
}

DiskFullAfter::DiskFullAfter(std::int64_t bytes) { sizelimit().arm(bytes, false); }

DiskFullAfter::~DiskFullAfter() { sizelimit().lift(); }

}  // namespace numerika
