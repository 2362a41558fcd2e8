// The test-only write fault hook (see FaultInjection.h).
#include "platform/FaultInjection.h"

#include <utility>

namespace numerika {

namespace {
// The one process-wide mutable object, test-only by contract.
WriteFaultHook& hook() {
    static WriteFaultHook h;
    return h;
}
}  // namespace

void setwritefaulthook(WriteFaultHook h) { hook() = std::move(h); }
void clearwritefaulthook() { hook() = nullptr; }

bool writeshouldfail(const std::string& path, std::int64_t offset, std::size_t size) {
    const auto& h = hook();
    return h && h(path, offset, size);
}

FailNthWrite::FailNthWrite(int n, bool sticky) : seen_(std::make_shared<int>(0)) {
    auto seen = seen_;
    setwritefaulthook([seen, n, sticky](const std::string&, std::int64_t, std::size_t) {
        const int k = ++*seen;
        return sticky ? k >= n : k == n;
    });
}

FailNthWrite::~FailNthWrite() { clearwritefaulthook(); }

}  // namespace numerika
