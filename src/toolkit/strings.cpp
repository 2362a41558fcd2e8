// RPTSTR and RPLCSTR.
#include "toolkit/strings.h"

#include <cstdint>

namespace numerika {

std::string RPTSTR(const std::string& text, int count) {
    // The product in 64 bits, so a huge count cannot wrap into range.
    const std::int64_t total = static_cast<std::int64_t>(text.size()) * count;
    if (total <= 0 || total > 32767) return {};
    std::string out;
    out.reserve(static_cast<std::size_t>(total));
    for (int k = 0; k < count; ++k) out += text;
    return out;
}

std::string RPLCSTR(const std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty()) return text;
    std::string out = text;
    std::size_t at = out.find(find);
    while (at != std::string::npos) {
        out.replace(at, find.size(), replacement);
        at = out.find(find, at + replacement.size());
    }
    return out;
}

}  // namespace numerika
