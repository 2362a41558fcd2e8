// trimright, trimleft, trimblanks, allblank.
#include "platform/Blanks.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace numerika {

std::string_view trimright(std::string_view text) {
    // Record fields are mostly padding: eight bytes at a time from the end,
    // the last of them that is not a blank found from the differing bits.
    // Fewer than eight bytes left of a longer text are read as its first
    // eight, the rest of which are known blanks.
    constexpr std::uint64_t EightBlanks = 0x2020202020202020;
    const auto lastdiffering = [](std::uint64_t differs) {
        return static_cast<std::size_t>(std::endian::native == std::endian::little ? (std::bit_width(differs) - 1) / 8
                                                                                   : 7 - std::countr_zero(differs) / 8);
    };
    std::size_t n = text.size();
    if (n >= 8 && n <= 64) {
        // A field's width: every eight bytes looked at, from the start, the
        // end of the last that is not all blanks kept without a branch, so
        // that texts of every length take the same path (the last eight
        // overlapping the others).
        std::size_t end = 0;
        const auto look = [&](std::size_t at) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            const std::uint64_t differs = word ^ EightBlanks;
            end = differs != 0 ? at + lastdiffering(differs) + 1 : end;
        };
        for (std::size_t at = 0; at + 8 <= n; at += 8) look(at);
        if (n % 8 != 0) look(n - 8);
        return text.substr(0, end);
    }
    for (std::uint64_t word; n >= 8; n -= 8) {
        std::memcpy(&word, text.data() + n - 8, 8);
        if (const std::uint64_t differs = word ^ EightBlanks; differs != 0)
            return text.substr(0, n - 8 + lastdiffering(differs) + 1);
    }
    if (n > 0 && text.size() >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data(), 8);
        const std::uint64_t differs = word ^ EightBlanks;
        return text.substr(0, differs == 0 ? 0 : lastdiffering(differs) + 1);
    }
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.substr(0, n);
}

std::string_view trimleft(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view trimblanks(std::string_view text) { return trimleft(trimright(text)); }

bool allblank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace numerika
