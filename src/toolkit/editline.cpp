// EDITLINE: the fixed-width field editor, and the word moves it shares with
// the paragraph editor.
#include "toolkit/editline.h"

#include <optional>

#include "toolkit/keycode.h"

namespace numerika {

namespace {

// Past the end of the line counts as non-blank, so a move that starts just
// after the last character steps back into the text.
bool blankat(std::string_view line, int p) {
    return p >= 0 && p < static_cast<int>(line.size()) && line[static_cast<std::size_t>(p)] == ' ';
}

void removeat(std::string& text, int p) {
    if (p < 0 || p >= static_cast<int>(text.size())) return;
    text.erase(static_cast<std::size_t>(p), 1);
    text.push_back(' ');
}

void showfieldcursor(Console& console, int row, int col, bool insert) {
    console.locate(row, col);
    if (insert)
        console.cursorshape(6, 7);
    else
        console.cursorshape(1, 7);
    console.showcursor(true);
}

}  // namespace

int wordright(std::string_view line, int p) {
    const int last = static_cast<int>(line.size()) - 1;
    if (p >= last) return p;  // at the last position or past it: no next word
    while (p < last && !blankat(line, p)) ++p;
    while (p < last && blankat(line, p)) ++p;
    return p;
}

int wordleft(std::string_view line, int p) {
    while (p > 0 && !blankat(line, p)) --p;
    while (p > 0 && blankat(line, p)) --p;
    while (p > 0 && !blankat(line, p)) --p;
    return p > 0 ? p + 1 : 0;
}

void EDITLINE(Console& console, std::string& text, int& exitcode) { EDITLINE(console, text, exitcode, FieldInput{}); }

void EDITLINE(Console& console, std::string& text, int& exitcode, const FieldInput& input) {
    std::optional<UnicodeKeys> unicode;
    if (input.filter) unicode.emplace(console);
    const int row = console.cursorrow();
    const int startcol = console.cursorcol();
    const int width = static_cast<int>(text.size());
    const int last = width > 0 ? width - 1 : 0;
    const std::string entry = text;
    int p = 0;  // 0..width; width only after a character went into the last position
    bool insert = true;
    bool ctrlq = false;

    for (bool first = true;; first = false) {
        if (!first && input.changed) input.changed(text);
        console.showcursor(false);
        console.printat(row, startcol, text);
        showfieldcursor(console, row, startcol + p, insert);

        const int k = KEYCODE(console);
        switch (k) {
        case key::Insert: insert = !insert; break;
        case key::Backspace:
            if (p > 0) removeat(text, --p);
            break;
        case key::Delete: removeat(text, p); break;
        case key::Left:
            if (p > 0) --p;
            break;
        case key::Right:
            if (p < last) ++p;
            break;
        case key::Home: p = 0; break;
        case key::End: p = last; break;
        case key::CtrlRight: p = wordright(text, p); break;
        case key::CtrlLeft: p = wordleft(text, p); break;
        case key::CtrlY:
            text.assign(static_cast<std::size_t>(width), ' ');
            p = 0;
            break;
        case key::CtrlQ: ctrlq = true; break;
        case key::Escape:
            text = entry;
            p = 0;
            insert = true;
            break;
        case key::Up: exitcode = 1; return;
        case key::Down: exitcode = -1; return;
        case key::Enter: exitcode = 0; return;
        default: {
            const bool character = (k >= 32 && k <= 255) || (input.filter && k == key::Character);
            if (!character) {
                console.tone(999, 1);
                break;
            }
            std::string cells(1, static_cast<char>(k));
            if (input.filter) {
                auto converted = input.filter(k, console.keycodepoint());
                if (!converted) {
                    console.tone(999, 1);
                    break;
                }
                cells = std::move(*converted);
            }
            const int n = static_cast<int>(cells.size());
            const int typedat = p;
            if (p < width && p + n <= width) {
                if (insert) {
                    text.insert(static_cast<std::size_t>(p), cells);
                    text.resize(static_cast<std::size_t>(width));  // the field's last characters fall off
                } else {
                    text.replace(static_cast<std::size_t>(p), cells.size(), cells);
                }
                p += n;
            } else if (n > 0) {
                console.tone(777, 1);
            }
            // Ctrl+Q then y: blank from where the y went to the field's end;
            // past the end, where no y was taken, the last character.
            if (k == 'y' && ctrlq && width > 0) {
                p = typedat < width ? typedat : last;
                text.replace(static_cast<std::size_t>(p), std::string::npos,
                             static_cast<std::size_t>(width - p), ' ');
            }
            ctrlq = false;
            break;
        }
        }
    }
}

}  // namespace numerika
