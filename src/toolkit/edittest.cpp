// EDITTEST: the paragraph editor. H lines of W characters inside the
// caller's rectangle, word wrap on insertion, re-flow on Backspace at the
// start of a line, and the paragraph handed back as one line.
#include "toolkit/edittest.h"

#include <algorithm>
#include <vector>

#include "toolkit/editline.h"
#include "platform/Blanks.h"
#include "toolkit/keycode.h"
#include "text/wrapline.h"

namespace numerika {

namespace {

// Every run of blanks made one.
std::string singleblanks(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

// Lines from..H joined, each trimmed and followed by one blank.
std::string joinedfrom(const std::vector<std::string>& lines, std::size_t from) {
    std::string all;
    for (std::size_t k = from; k < lines.size(); ++k) all += std::string(trimblanks(lines[k])) + ' ';
    return singleblanks(all);
}

class ParagraphEditor {
public:
    ParagraphEditor(Console& console, int top, int left, int bottom, int right)
        : console_(console),
          top_(top),
          left_(left),
          height_(bottom - top - 1),
          width_(right - left - 3),
          lines_(static_cast<std::size_t>(height_), std::string(static_cast<std::size_t>(width_), ' ')) {}

    bool usable() const { return height_ >= 1 && width_ >= 1; }

    void run(std::string& text) {
        wrapfrom(0, text);  // what does not fit in the area is dropped
        printfrom(1);
        for (;;) {
            printline(line_);
            console_.locate(top_ + line_, left_ + 1 + column_);
            if (insert_)
                console_.cursorshape(6, 7);
            else
                console_.cursorshape(1, 7);
            console_.showcursor(true);
            if (!act(KEYCODE(console_))) break;
        }
        text = std::string(trimblanks(singleblanks(joinedfrom(lines_, 0))));
    }

private:
    std::string& current() { return at(line_); }
    std::string& at(int line) { return lines_[static_cast<std::size_t>(line - 1)]; }

    void printline(int line) { console_.printat(top_ + line, left_ + 2, at(line)); }
    void printfrom(int line) {
        for (int k = line; k <= height_; ++k) printline(k);
    }

    // Wraps text into the lines from index `from` (0-based) to the last.
    void wrapfrom(std::size_t from, std::string text) {
        for (std::size_t k = from; k < lines_.size(); ++k) {
            std::string rest;
            WRAPLINE(text, rest, width_);
            lines_[k] = text;
            text = rest;
        }
    }

    void removeat(int column) {
        std::string& l = current();
        if (column < 1 || column > width_) return;
        l.erase(static_cast<std::size_t>(column - 1), 1);
        l.push_back(' ');
    }

    void beep() { console_.tone(999, 1); }

    // False on Escape, which ends the editing.
    bool act(int k) {
        switch (k) {
        case key::Insert: insert_ = !insert_; break;
        case key::Backspace:
            if (column_ > 1) {
                removeat(--column_);
            } else {
                wrapfrom(static_cast<std::size_t>(line_ - 1), joinedfrom(lines_, static_cast<std::size_t>(line_ - 1)));
                printfrom(line_);
            }
            break;
        case key::Delete: removeat(column_); break;
        case key::Up:
            if (line_ > 1) --line_;
            break;
        case key::Down:
            if (line_ < height_) ++line_;
            break;
        case key::Left:
            if (column_ > 1) {
                --column_;
            } else if (line_ > 1) {
                --line_;
                column_ = width_;
            }
            break;
        case key::Right:
            if (column_ < width_) {
                ++column_;
            } else if (line_ < height_) {
                ++line_;
                column_ = 1;
            }
            break;
        case key::Home: column_ = 1; break;
        case key::End: {
            const auto last = current().find_last_not_of(' ');
            column_ = last == std::string::npos ? 1 : static_cast<int>(last) + 2;
            break;
        }
        case key::Enter: splitline(); break;
        case key::CtrlRight: column_ = wordright(current(), column_ - 1) + 1; break;
        case key::CtrlLeft: column_ = wordleft(current(), column_ - 1) + 1; break;
        case key::CtrlY:
            if (ctrlq_) break;  // the prefix stays armed
            if (line_ < height_) {
                lines_.erase(lines_.begin() + (line_ - 1));
                lines_.emplace_back(static_cast<std::size_t>(width_), ' ');
                printfrom(line_);
            }
            column_ = 1;
            break;
        case key::CtrlQ: ctrlq_ = true; break;
        case key::Escape: return false;
        default:
            if (k < 32 || k > 255)
                beep();
            else
                typed(static_cast<char>(k));
            break;
        }
        return true;
    }

    // Enter: split the line at the cursor, only while the last line is blank
    // so nothing is pushed out of the area.
    void splitline() {
        if (line_ >= height_ || !allblank(at(height_))) {
            beep();
            return;
        }
        std::string& l = current();
        const auto cut = static_cast<std::size_t>(std::min(column_ - 1, width_));
        std::string tail = l.substr(cut);
        tail.resize(static_cast<std::size_t>(width_), ' ');
        l.replace(cut, std::string::npos, static_cast<std::size_t>(width_) - cut, ' ');
        lines_.pop_back();
        lines_.insert(lines_.begin() + line_, tail);
        printfrom(line_);
        ++line_;
        column_ = 1;
    }

    void typed(char c) {
        int yline = line_;  // where the character went
        int ycol = column_;
        bool taken = true;
        if (insert_ || column_ > width_) {
            // At column W+1 there is nothing to overwrite: insert instead.
            INSERTCHAR(lines_, c, line_, column_, width_, height_);
            printfrom(1);
            if (line_ > height_) {
                line_ = height_;
                column_ = width_;
                taken = false;
            }
            yline = line_;
            ycol = column_ - 1;
        } else {
            current()[static_cast<std::size_t>(column_ - 1)] = c;
            if (column_ < width_) {
                ++column_;
            } else {
                printline(line_);
                if (line_ < height_) {
                    ++line_;
                    column_ = 1;
                }
            }
        }
        // Ctrl+Q then y: blank from the y to the end of its line and put the
        // cursor there. A y pushed out of the area blanks the area's last
        // character, as the line editor does past its field.
        if (c == 'y' && ctrlq_) {
            if (!taken) ycol = width_;
            line_ = yline;
            column_ = ycol;
            std::string& l = current();
            l.replace(static_cast<std::size_t>(column_ - 1), std::string::npos,
                      static_cast<std::size_t>(width_ - column_ + 1), ' ');
        }
        ctrlq_ = false;
    }

    Console& console_;
    int top_;
    int left_;
    int height_;
    int width_;
    std::vector<std::string> lines_;  // lines_[0] is line 1; each exactly width_ characters
    int line_ = 1;                    // 1..height_
    int column_ = 1;                  // 1..width_ + 1
    bool insert_ = true;
    bool ctrlq_ = false;
};

}  // namespace

void EDITTEST(Console& console, std::string& text, int top, int left, int bottom, int right) {
    const int row = console.cursorrow();
    const int col = console.cursorcol();
    ParagraphEditor editor(console, top, left, bottom, right);
    if (editor.usable()) editor.run(text);
    console.locate(row, col);
    console.showcursor(false);
}

}  // namespace numerika
