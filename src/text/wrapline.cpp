// WRAPLINE and INSERTCHAR. INSERTCHAR follows the inserted character through
// the re-wrap by carrying the text in 16-bit units with a marker value above
// every byte, so any typed character (code 255 too) survives unchanged.
#include "text/wrapline.h"

#include <algorithm>
#include <cstddef>

namespace numerika {

namespace {

using Units = std::u16string;
constexpr char16_t Marker = 0x100;  // no code page 437 byte has this value

template <class Str>
void wrapinto(Str& text, Str& rest, int width) {
    using Ch = typename Str::value_type;
    const auto w = static_cast<std::size_t>(width);
    Str t = text;
    t.append(w, Ch(' '));
    // Last blank at 1-based positions width+1 down to 2.
    std::size_t blank = 0;
    for (std::size_t i = std::min(w, t.size() - 1); i >= 1; --i) {
        if (t[i] == Ch(' ')) {
            blank = i;
            break;
        }
    }
    Str line;
    if (blank > 0) {
        line = t.substr(0, blank);
        rest = t.substr(blank + 1);
    } else {
        line = t.substr(0, w);  // a word longer than the line is cut
        rest = t.substr(w);
    }
    line.resize(w, Ch(' '));
    text = line;
    const auto end = rest.find_last_not_of(Ch(' '));
    rest.erase(end == Str::npos ? 0 : end + 1);
}

// Leading and trailing blanks removed, every run of blanks made one.
Units squeezed(const Units& s) {
    Units out;
    for (char16_t c : s) {
        if (c == u' ' && (out.empty() || out.back() == u' ')) continue;
        out.push_back(c);
    }
    if (!out.empty() && out.back() == u' ') out.pop_back();
    return out;
}

Units units(const std::string& s) {
    Units u;
    u.reserve(s.size());
    for (unsigned char c : s) u.push_back(c);
    return u;
}

}  // namespace

void WRAPLINE(std::string& text, std::string& rest, int width) {
    if (width < 1) {
        rest = text;
        text.clear();
        return;
    }
    wrapinto(text, rest, width);
}

void INSERTCHAR(std::vector<std::string>& lines, char character, int& line, int& column, int width,
                int height) {
    if (width < 1 || height < 1 || line < 1 || line > height ||
        line > static_cast<int>(lines.size()))
        return;
    const auto w = static_cast<std::size_t>(width);
    const auto at = static_cast<std::size_t>(std::max(column, 1) - 1);
    std::string& current = lines[static_cast<std::size_t>(line - 1)];
    current.resize(w, ' ');

    // The line had room when its last character is a blank that the
    // insertion pushes off (inserting at width+1 never has room).
    if (at < w && current.back() == ' ') {
        current.insert(std::min(at, w), 1, character);
        current.pop_back();
        column = static_cast<int>(at) + 2;
        return;
    }

    // Full: join this line (with the marker in place) and all that follow,
    // squeeze the blanks and wrap again from this line down.
    Units joined = units(current.substr(0, std::min(at, w)));
    joined.push_back(Marker);
    joined += units(current.substr(std::min(at, w)));
    for (int k = line + 1; k <= height && k <= static_cast<int>(lines.size()); ++k) {
        joined.push_back(u' ');
        joined += units(lines[static_cast<std::size_t>(k - 1)]);
    }
    joined = squeezed(joined);

    int foundline = height + 1;
    int foundcol = 0;
    for (int k = line; k <= height && k <= static_cast<int>(lines.size()); ++k) {
        Units rest;
        wrapinto(joined, rest, width);
        std::string out(w, ' ');
        for (std::size_t i = 0; i < w; ++i) {
            if (joined[i] == Marker) {
                out[i] = character;
                foundline = k;
                foundcol = static_cast<int>(i) + 1;
            } else {
                out[i] = static_cast<char>(joined[i]);
            }
        }
        lines[static_cast<std::size_t>(k - 1)] = out;
        joined = rest;
    }
    line = foundline;
    column = foundline <= height ? foundcol + 1 : 1;
}

}  // namespace numerika
