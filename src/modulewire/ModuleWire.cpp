// encodemodule and decodemodule over the frames.
#include "modulewire/ModuleWire.h"

#include <charconv>
#include <optional>

#include "modulewire/Frames.h"

namespace numerika {

namespace {

constexpr std::string_view TextName = "text";

// The whole string has to be a number from 0 up: "", "12x", "-3" and a value too big for 64 bits
// all give nothing.
std::optional<std::int64_t> numberof(const std::string& s) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n < 0) return std::nullopt;
    return n;
}

// found is set so that a damaged module is not taken for one that is not installed.
ModuleText damagedmodule(std::string why) {
    ModuleText m;
    m.found = true;
    m.damaged = std::move(why);
    return m;
}

}  // namespace

// A missing module is the 'M' frame alone, with no 'Z' after it; decodemodule expects just that.
std::string encodemodule(std::string_view name, const ModuleText& module) {
    std::string out;
    const std::string indexed = std::to_string(module.indexed);
    appendframe(out, 'M', {name, module.found ? "found" : "missing", indexed, module.source});
    if (!module.found) return out;
    std::vector<std::string_view> fields;
    for (const ModuleEntry& e : module.entries) {
        // The text pair is written even when the text is empty, so an 'E' frame has at least three
        // fields and an odd number of them, as decodemodule demands. The fields are views into the
        // module's strings.
        fields.assign({e.key, TextName, e.text});
        for (const auto& [k, v] : e.more) {
            fields.push_back(k);
            fields.push_back(v);
        }
        appendframe(out, 'E', fields);
    }
    // At most one 'F' is sent, and damaged goes before error when both are set.
    if (!module.damaged.empty()) appendframe(out, 'F', {"damaged", module.damaged});
    else if (!module.error.empty()) appendframe(out, 'F', {"unreadable", module.error});
    appendframe(out, 'Z', {std::to_string(module.positions), std::to_string(module.entries.size())});
    return out;
}

ModuleText moduleofoccurrences(const Occurrences& occurrences) {
    ModuleText m;
    m.found = occurrences.found;
    m.source = occurrences.module;
    m.error = occurrences.error;
    for (const auto& [number, o] : occurrences.bynumber)
        m.entries.push_back({number, {}, {{"count", std::to_string(o.count)}, {"first", o.first}}});
    // Both counts are set alike because decodemodule calls a module damaged when they differ.
    m.indexed = m.positions = static_cast<std::int64_t>(m.entries.size());
    return m;
}

Occurrences occurrencesofmodule(const ModuleText& module) {
    Occurrences out;
    out.found = module.found;
    out.module = module.source;
    out.error = !module.damaged.empty() ? "damaged: " + module.damaged : module.error;
    if (!out.error.empty()) return out;
    for (const ModuleEntry& e : module.entries) {
        Occurrence o;
        std::optional<std::int64_t> count;
        // Names other than these two are passed over. A missing "first" is accepted, a missing
        // "count" is not.
        for (const auto& [name, value] : e.more) {
            if (name == "count") count = numberof(value);
            if (name == "first") o.first = value;
        }
        // The limit keeps the count within an int for the cast below. One bad entry discards the
        // counts already taken, so a caller never gets part of them.
        if (!count || *count > 100'000'000 || e.key.empty()) {
            out.error = "damaged: the count of " + e.key + " is not a number";
            out.bynumber.clear();
            return out;
        }
        o.count = static_cast<int>(*count);
        out.bynumber[e.key] = std::move(o);
    }
    return out;
}

// Accepts 'M', then any number of 'E', at most one 'F', and 'Z' last. Each early return builds a
// new module, so entries already read do not get out with an error.
ModuleText decodemodule(std::string_view bytes, std::string_view name) {
    FrameReader reader(bytes);
    const std::optional<Frame> start = reader.next();
    if (!start) return damagedmodule("its reader wrote " + (reader.error().empty() ? "nothing" : reader.error()));
    // The name must be the one asked for, so the output for another request is refused.
    if (start->kind != 'M' || start->fields.size() != 4 || start->fields[0] != name ||
        (start->fields[1] != "found" && start->fields[1] != "missing") || !numberof(start->fields[2]))
        return damagedmodule("its reader's output does not begin with the module");
    ModuleText m;
    m.found = start->fields[1] == "found";
    m.indexed = *numberof(start->fields[2]);
    m.source = start->fields[3];
    if (!m.found) {
        // next() also returns nothing for a malformed frame, so the error has to be looked at as
        // well.
        if (reader.next() || !reader.error().empty()) return damagedmodule("its reader wrote more than the module");
        return ModuleText{};
    }
    bool ended = false;
    std::string failure;
    while (std::optional<Frame> f = reader.next()) {
        if (ended) return damagedmodule("its reader wrote more after the module's end");
        // One key and whole pairs make an odd number of fields. Once an 'F' has set failure, a
        // further 'E' or 'F' falls through to the unexpected frame.
        if (f->kind == 'E' && f->fields.size() >= 3 && f->fields.size() % 2 == 1 && failure.empty()) {
            ModuleEntry e;
            e.key = std::move(f->fields[0]);
            for (std::size_t i = 1; i < f->fields.size(); i += 2) {
                if (f->fields[i] == TextName)
                    e.text = std::move(f->fields[i + 1]);
                else
                    e.more.emplace_back(std::move(f->fields[i]), std::move(f->fields[i + 1]));
            }
            m.entries.push_back(std::move(e));
        } else if (f->kind == 'F' && f->fields.size() == 2 && failure.empty() &&
                   (f->fields[0] == "damaged" || f->fields[0] == "unreadable")) {
            failure = f->fields[0];
            (failure == "damaged" ? m.damaged : m.error) = std::move(f->fields[1]);
        } else if (f->kind == 'Z' && f->fields.size() == 2 && numberof(f->fields[0]) && numberof(f->fields[1])) {
            // The loop goes on after 'Z' so that a frame behind it is noticed.
            ended = true;
            m.positions = *numberof(f->fields[0]);
            // Counts the entries sent before an 'F' too, which is why they are cleared only after
            // the loop.
            if (*numberof(f->fields[1]) != static_cast<std::int64_t>(m.entries.size()))
                return damagedmodule("its reader sent " + std::to_string(m.entries.size()) + " entries of " +
                                     f->fields[1]);
        } else {
            return damagedmodule("its reader wrote an unexpected frame");
        }
    }
    // Asked before ended, so a frame cut short is reported as such and not just as a missing end.
    if (!reader.error().empty()) return damagedmodule("its reader wrote " + reader.error());
    if (!ended) return damagedmodule("its reader ended before the module's end");
    // Comes before the comparison of the counts: a reader that gave up at 0 of 100 positions keeps
    // its own reason.
    if (!m.damaged.empty() || !m.error.empty()) {
        m.entries.clear();
        return m;
    }
    if (m.positions != m.indexed)
        return damagedmodule("its index holds " + std::to_string(m.indexed) + " entries, of which " +
                             std::to_string(m.positions) + " were read");
    return m;
}

}  // namespace numerika
