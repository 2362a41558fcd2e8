// links: nk_modulewire
// What the module reader program hands over its pipe: decodemodule of the
// fuzz bytes. Whatever they hold, the module comes back either damaged
// with no entries, or whole; a whole one written again reads back the same,
// and taken as the KJV's counts it gives whole counts or an error.
#include <cstdint>
#include <string_view>

#include "FuzzFiles.h"
#include "modulewire/ModuleWire.h"

using namespace numerika;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ModuleText m = decodemodule(bytes, "StrongsHebrew");
    // The same frames taken as the KJV's counts: whole counts or an error.
    const Occurrences counts = occurrencesofmodule(m);
    require(counts.error.empty() || counts.bynumber.empty(), "counts with an error keep none");
    for (const auto& [number, o] : counts.bynumber) require(o.count >= 0 && !number.empty(), "counts are whole");
    if (!m.damaged.empty()) {
        require(m.found, "a damaged module is one that was found");
        require(m.entries.empty(), "nothing of a damaged module is kept");
        return 0;
    }
    if (!m.error.empty()) {
        require(m.entries.empty(), "nothing of an unreadable module is kept");
        return 0;
    }
    require(m.entries.size() <= size / 5, "every entry came from a frame of the input");
    require(m.positions == m.indexed, "a whole module was read at every position of its index");
    const ModuleText again = decodemodule(encodemodule("StrongsHebrew", m), "StrongsHebrew");
    require(again.damaged.empty() && again.found == m.found && again.entries.size() == m.entries.size(),
            "a whole module written again reads back whole");
    for (std::size_t i = 0; i < m.entries.size(); ++i)
        require(again.entries[i].key == m.entries[i].key && again.entries[i].text == m.entries[i].text &&
                    again.entries[i].more == m.entries[i].more,
                "each entry reads back the same");
    return 0;
}
