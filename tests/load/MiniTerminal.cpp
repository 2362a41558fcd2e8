// The strict terminal of the byte-stream tests.
#include "MiniTerminal.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace numerika::load {

namespace {

// Splits at semicolons, with an empty field read as 0: "5;;7" gives 5, 0, 7 and an empty string
// gives a single 0. The result therefore has at least one element, which is why sequence() may
// read n[0] without asking.
std::vector<int> numbers(std::string_view params) {
    std::vector<int> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(params.find(';', start), params.size());
        int n = 0;
        std::from_chars(params.data() + start, params.data() + end, n);
        out.push_back(n);
        if (end >= params.size()) break;
        start = end + 1;
    }
    return out;
}

// Two digits, high half first: 155 becomes "0x9b".
std::string hex(unsigned char c) {
    static constexpr char digits[] = "0123456789abcdef";
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

}  // namespace

// Keeps the first 20 errors, since one wrong byte can set off a long run of others. The position
// is that of the item feed() is reading, counted over all calls.
void MiniTerminal::error(std::string text) {
    if (errors_.size() < 20) errors_.push_back("at byte " + std::to_string(position_) + ": " + text);
}

// Cursor, colours and grid carry over from call to call, but a half-read item does not: a sequence
// or character split between two calls is reported as an error in the first. Callers pass whole
// pieces of output.
void MiniTerminal::feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        position_ = offset_ + i;
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1B) {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
                error("an escape that does not start a CSI sequence");
                // Skips the escape alone, so the byte after it is still read in its own right.
                ++i;
                continue;
            }
            std::size_t j = i + 2;
            while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';' || bytes[j] == '?'))
                ++j;
            // For ESC [ 12;5H the scan stops at 'H', leaving "12;5" as parameters and 'H' as the
            // final byte. Whatever stands there is taken as final; sequence() rejects those it
            // does not know.
            const std::size_t paramsend = j;
            char intermediate = 0;
            if (j < bytes.size() && bytes[j] == ' ') intermediate = bytes[j++];
            if (j >= bytes.size()) {
                error("a CSI sequence cut off");
                break;
            }
            sequence(bytes.substr(i + 2, paramsend - i - 2), intermediate, bytes[j]);
            i = j + 1;
            continue;
        }
        // Strict UTF-8: no overlong forms, no surrogates, no stray bytes.
        int length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // Length 0 means a stray continuation byte or a lead byte above 0xF7. A character cut off
        // by the end of the input lands here too, and reading resumes one byte on.
        if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) {
            error("a raw byte " + hex(c) + " outside UTF-8");
            ++i;
            continue;
        }
        // The lead byte's payload bits come first, then six from each following byte: C3 A9 gives
        // 3, then 3 * 64 + 41 = 233, which is U+00E9.
        char32_t u = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            u = (u << 6) | (b & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. C0 AF decodes to
        // 0x2F, below the 0x80 for two bytes, and so is refused as overlong.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || u < least[length] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) {
            error("malformed UTF-8 at " + hex(c));
        } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) {
            error("the control character U+" + std::to_string(static_cast<unsigned>(u)) + " in the text");
        } else {
            put(u);
        }
        i += static_cast<std::size_t>(length);
    }
    offset_ += bytes.size();
}

void MiniTerminal::put(char32_t u) {
    // Row 2, column 1 is cell 80. Bold and a bright colour together still add 8 just once, so the
    // colour stays within 0 to 15. In the last column the cursor stays put and the next glyph
    // overwrites this one.
    grid_[static_cast<std::size_t>((row_ - 1) * ScreenCols + (col_ - 1))] = TermGlyph{u, fg_ + (bold_ || bright_ ? 8 : 0), bg_};
    if (col_ < ScreenCols) ++col_;  // no autowrap: the last column holds the cursor
}

void MiniTerminal::sequence(std::string_view params, char intermediate, char final) {
    const std::string text = "ESC [" + std::string(params) + (intermediate ? std::string(1, intermediate) : "") + final;
    // The one sequence with a space before its final byte is the cursor shape, ESC [ 2 q with a
    // space before the q. It is checked but changes no state.
    if (intermediate == ' ') {
        if (final != 'q' || params.empty() || params.find_first_not_of("0123456") != std::string_view::npos)
            error("the unexpected sequence " + text);
        return;
    }
    if (!params.empty() && params[0] == '?') {
        if (params != "?25" || (final != 'h' && final != 'l')) error("the unexpected mode change " + text);
        else visible_ = final == 'h';
        return;
    }
    // Caught before numbers(), which would read "1?2" as a plain 1 and hide the mistake.
    if (params.find('?') != std::string_view::npos) {
        error("the malformed sequence " + text);
        return;
    }
    const std::vector<int> n = numbers(params);
    switch (final) {
        case 'H': {
            // A missing or zero parameter means 1, so a bare ESC [H goes to the top left corner.
            const int r = n.size() >= 1 && n[0] > 0 ? n[0] : 1;
            const int c = n.size() >= 2 && n[1] > 0 ? n[1] : 1;
            if (r > ScreenRows || c > ScreenCols) error("a position off the screen " + text);
            // Clamped even after the error, because put() indexes the grid with these values
            // unchecked.
            row_ = std::clamp(r, 1, ScreenRows);
            col_ = std::clamp(c, 1, ScreenCols);
            return;
        }
        case 'C':
            col_ = std::min(ScreenCols, col_ + (n[0] > 0 ? n[0] : 1));
            return;
        case 'J':
            // A partial clear is recorded and then treated as a full one.
            if (n[0] != 2) error("a partial clear " + text);
            // Blanks take the current colours, so a background set before the clear fills the
            // screen. The cursor does not move.
            grid_.fill(TermGlyph{U' ', fg_, bg_});
            return;
        case 'm':
            sgr(params);
            return;
        default:
            error("the unexpected sequence " + text);
    }
}

// Applies the parameters from left to right: "0;1;31" resets, turns bold on and sets colour 1, so
// put() stores 9. An empty list reads as 0 and resets.
void MiniTerminal::sgr(std::string_view params) {
    for (const int p : numbers(params)) {
        if (p == 0) {
            fg_ = 7, bg_ = 0, bold_ = bright_ = false;
        } else if (p == 1) {
            bold_ = true;
        } else if (p == 22) {
            bold_ = false;
        } else if (p >= 30 && p <= 37) {
            // Ends a bright colour but not bold, which has its own flag and lasts until 22 or 0.
            fg_ = p - 30, bright_ = false;
        } else if (p >= 90 && p <= 97) {
            fg_ = p - 90, bright_ = true;
        } else if (p >= 40 && p <= 47) {
            bg_ = p - 40;
        } else {
            error("the unexpected SGR parameter " + std::to_string(p));
        }
    }
}

}  // namespace numerika::load
