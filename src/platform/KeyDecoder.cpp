// Escape-sequence, control-byte and UTF-8 decoding for terminal input.
// Covers the xterm family (CSI and SS3 forms, modifier parameters, SGR and
// X10 mouse reports), the Linux console (ESC [ [ A..E for F1..F5) and rxvt's
// Ctrl forms; terminfo supplies anything else through addsequence().
#include "platform/KeyDecoder.h"

#include <algorithm>
#include <array>

#include "platform/Keys.h"
#include "platform/cp437.h"

namespace numerika {

namespace {

constexpr char Esc = '\x1b';
// A sequence longer than this that has not ended is garbage, not a key.
constexpr std::size_t MaxSequence = 32;

struct Modifiers {
    bool shift = false, alt = false, ctrl = false;
};

// xterm sends the modifier parameter as 1 + (shift 1 | alt 2 | ctrl 4).
Modifiers modifiers(int param) {
    const int bits = param > 1 ? param - 1 : 0;
    return Modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

int functionkey(int n) { return key::scan(59 + n - 1); }  // F1..F10

// The PC codes of modified keys: Ctrl+arrows and the like, Shift/Ctrl/Alt+F1..F10.
int withmodifiers(int code, Modifiers m) {
    if (code >= key::F1 && code <= key::F10) {
        const int n = code / 256 - 59;
        if (m.ctrl) return key::scan(94 + n);
        if (m.alt) return key::scan(104 + n);
        if (m.shift) return key::scan(84 + n);
        return code;
    }
    if (!m.ctrl) return code;
    switch (code) {
        case key::Left: return key::CtrlLeft;
        case key::Right: return key::CtrlRight;
        case key::Home: return key::CtrlHome;
        case key::End: return key::CtrlEnd;
        case key::PageUp: return key::CtrlPageUp;
        case key::PageDown: return key::CtrlPageDown;
        case key::Up: return key::scan(141);
        case key::Down: return key::scan(145);
        case key::Insert: return key::scan(146);
        case key::Delete: return key::scan(147);
        default: return code;
    }
}

// The number in ESC [ n ~ (VT220 editing and function keys).
int tildekey(int n) {
    switch (n) {
        case 1: case 7: return key::Home;
        case 4: case 8: return key::End;
        case 2: return key::Insert;
        case 3: return key::Delete;
        case 5: return key::PageUp;
        case 6: return key::PageDown;
        case 11: case 12: case 13: case 14: case 15: return functionkey(n - 10);
        case 17: case 18: case 19: case 20: case 21: return functionkey(n - 11);
        case 23: return key::scan(133);  // F11
        case 24: return key::scan(134);  // F12
        default: return 0;
    }
}

// The final letter of ESC [ 1 ; m X and of ESC O X.
int letterkey(char c) {
    switch (c) {
        case 'A': return key::Up;
        case 'B': return key::Down;
        case 'C': return key::Right;
        case 'D': return key::Left;
        case 'H': return key::Home;
        case 'F': return key::End;
        case 'P': return key::F1;
        case 'Q': return key::F2;
        case 'R': return key::F3;
        case 'S': return key::F4;
        default: return 0;
    }
}

// SS3 forms besides letterkey(): rxvt's Ctrl+arrows and the application keypad.
int ss3key(char c) {
    if (int k = letterkey(c)) return k;
    switch (c) {
        case 'a': return key::scan(141);
        case 'b': return key::scan(145);
        case 'c': return key::CtrlRight;
        case 'd': return key::CtrlLeft;
        case 'M': return key::Enter;
        case 'X': return '=';
        case 'j': return '*';
        case 'k': return '+';
        case 'l': return ',';
        case 'm': return '-';
        case 'n': return '.';
        case 'o': return '/';
        default: return c >= 'p' && c <= 'y' ? '0' + (c - 'p') : 0;
    }
}

// Splits "1;5" into numbers; false when a parameter is not a plain number.
bool numbers(std::string_view params, std::array<int, 3>& out, int& count) {
    count = 0;
    out = {0, 0, 0};
    if (params.empty()) return true;
    int value = 0;
    bool any = false;
    for (std::size_t i = 0; i <= params.size(); ++i) {
        if (i == params.size() || params[i] == ';') {
            if (count < 3) out[static_cast<std::size_t>(count)] = any ? value : 0;
            ++count;
            value = 0;
            any = false;
        } else if (params[i] >= '0' && params[i] <= '9') {
            value = std::min(value * 10 + (params[i] - '0'), 100000);
            any = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

const std::vector<std::string_view>& KeyDecoder::capabilities() {
    static const std::vector<std::string_view> names = {
        "kcuu1", "kcud1", "kcub1", "kcuf1", "khome", "kend",  "kich1", "kdch1", "kpp",   "knp",
        "kf1",   "kf2",   "kf3",   "kf4",   "kf5",   "kf6",   "kf7",   "kf8",   "kf9",   "kf10",
        "kLFT5", "kRIT5", "kHOM5", "kEND5", "kPRV5", "kNXT5", "kcbt",  "kent",  "kbs"};
    return names;
}

int KeyDecoder::keyforcapability(std::string_view name) {
    static constexpr std::pair<std::string_view, int> table[] = {
        {"kcuu1", key::Up},         {"kcud1", key::Down},      {"kcub1", key::Left},
        {"kcuf1", key::Right},      {"khome", key::Home},      {"kend", key::End},
        {"kich1", key::Insert},     {"kdch1", key::Delete},    {"kpp", key::PageUp},
        {"knp", key::PageDown},     {"kf1", key::F1},          {"kf2", key::F2},
        {"kf3", key::F3},           {"kf4", key::F4},          {"kf5", key::F5},
        {"kf6", key::F6},           {"kf7", key::F7},          {"kf8", key::F8},
        {"kf9", key::F9},           {"kf10", key::F10},        {"kLFT5", key::CtrlLeft},
        {"kRIT5", key::CtrlRight},  {"kHOM5", key::CtrlHome},  {"kEND5", key::CtrlEnd},
        {"kPRV5", key::CtrlPageUp}, {"kNXT5", key::CtrlPageDown}, {"kcbt", key::scan(15)},
        {"kent", key::Enter},       {"kbs", key::Backspace},
    };
    for (const auto& [n, code] : table)
        if (n == name) return code;
    return 0;
}

void KeyDecoder::addsequence(std::string_view bytes, int code) {
    if (bytes.size() < 2 || bytes[0] != Esc || code == 0) return;
    extra_.emplace_back(std::string(bytes), code);
    // Longest first, so a sequence is never cut short by one of its prefixes.
    std::stable_sort(extra_.begin(), extra_.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void KeyDecoder::feed(std::string_view bytes, std::int64_t nowms) {
    if (bytes.empty()) return;
    // An Escape whose time ran out before these bytes came is a key of its
    // own, not the start of their sequence.
    expire(nowms);
    if (pending_.empty()) pendingsince_ = nowms;
    pending_.append(bytes);
    const std::size_t before = pending_.size();
    decode(false);
    // What is left waits for more; its clock starts with the bytes just read.
    if (!pending_.empty() && pending_.size() < before) pendingsince_ = nowms;
}

void KeyDecoder::expire(std::int64_t nowms) {
    if (!pending_.empty() && nowms - pendingsince_ >= EscapeTimeoutMs) decode(true);
}

std::int64_t KeyDecoder::waitms(std::int64_t nowms) const {
    if (pending_.empty()) return -1;
    return std::max<std::int64_t>(0, pendingsince_ + EscapeTimeoutMs - nowms);
}

bool KeyDecoder::keywaiting() const {
    return std::any_of(events_.begin(), events_.end(),
                       [](const InputEvent& e) { return e.kind == InputEvent::Kind::Key; });
}

InputEvent KeyDecoder::pop() {
    InputEvent e = events_.front();
    events_.pop_front();
    return e;
}

std::vector<InputEvent::Kind> KeyDecoder::takerequests() {
    std::vector<InputEvent::Kind> requests;
    std::erase_if(events_, [&requests](const InputEvent& e) {
        const bool request = e.kind == InputEvent::Kind::Repaint || e.kind == InputEvent::Kind::Suspend;
        if (request) requests.push_back(e.kind);
        return request;
    });
    return requests;
}

void KeyDecoder::key(int code, char32_t codepoint) {
    if (code != 0) events_.push_back(InputEvent{InputEvent::Kind::Key, code, {}, 0, codepoint});
}

void KeyDecoder::decode(bool settle) {
    while (!pending_.empty()) {
        const auto b = static_cast<unsigned char>(pending_[0]);
        std::size_t used = 1;
        if (b == 0x1B) {
            if (escape(used) == Step::NeedMore) {
                if (!settle) return;
                key(key::Escape);  // lone Escape, or a sequence that never ended
                used = 1;
            }
        } else if (b >= 0x80) {
            if (utf8(used) == Step::NeedMore) {
                if (!settle) return;
                events_.push_back(InputEvent{InputEvent::Kind::Refused, 0, {}, b});
                used = 1;
            }
        } else if (b == 0x7F || b == 0x08) {
            key(key::Backspace);
        } else if (b == '\r' || b == '\n') {
            key(key::Enter);
        } else if (b == 0x03) {
            key(key::Escape);  // Ctrl+C: the usual way to cancel, as Escape does
        } else if (b == 0x0C) {
            events_.push_back(InputEvent{InputEvent::Kind::Repaint, 0, {}, 0});  // Ctrl+L
        } else if (b == 0x1A) {
            events_.push_back(InputEvent{InputEvent::Kind::Suspend, 0, {}, 0});  // Ctrl+Z
        } else {
            key(b, b >= 32 ? b : 0);  // Tab, Ctrl+letters, printable ASCII; NUL gives nothing
        }
        pending_.erase(0, used);
        settle = false;  // only the head of the queue had run out of time
    }
}

KeyDecoder::Step KeyDecoder::escape(std::size_t& used) {
    const std::string_view p = pending_;
    if (p.size() < 2) return Step::NeedMore;
    if (p[1] == '[') return csi(used);
    if (p[1] == 'O') {
        if (p.size() < 3) return Step::NeedMore;
        if (p[2] >= '1' && p[2] <= '9') {  // ESC O 5 D: a modifier before the letter
            if (p.size() < 4) return Step::NeedMore;
            key(withmodifiers(letterkey(p[3]), modifiers(p[2] - '0')));
            used = 4;
            return Step::Done;
        }
        key(ss3key(p[2]));
        used = 3;
        return Step::Done;
    }
    for (const auto& [seq, code] : extra_) {
        if (p.substr(0, seq.size()) == seq) {
            key(code);
            used = seq.size();
            return Step::Done;
        }
        if (seq.size() > p.size() && std::string_view(seq).substr(0, p.size()) == p) return Step::NeedMore;
    }
    // Escape and then an ordinary key (what Alt+key sends): both as typed.
    key(key::Escape);
    used = 1;
    return Step::Done;
}

KeyDecoder::Step KeyDecoder::csi(std::size_t& used) {
    const std::string_view p = pending_;
    if (p.size() < 3) return Step::NeedMore;
    if (p[2] == '[') {  // Linux console F1..F5
        if (p.size() < 4) return Step::NeedMore;
        if (p[3] >= 'A' && p[3] <= 'E') key(functionkey(p[3] - 'A' + 1));
        used = 4;
        return Step::Done;
    }
    std::size_t i = 2;
    while (i < p.size() && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
    const std::size_t paramsend = i;
    while (i < p.size() && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
    if (i >= p.size()) {
        if (i < MaxSequence) return Step::NeedMore;
        used = i;  // runaway sequence: dropped
        return Step::Done;
    }
    const char final = p[i];
    used = i + 1;
    if (final < 0x40 || final > 0x7E) {
        used = i;  // broken sequence: dropped, the odd byte read as itself
        return Step::Done;
    }
    const std::string_view params = p.substr(2, paramsend - 2);

    if (final == 'M' && params.empty()) {  // X10 mouse: three bytes, each + 32
        if (p.size() < i + 4) return Step::NeedMore;
        const int b = static_cast<unsigned char>(p[i + 1]) - 32;
        const int x = static_cast<unsigned char>(p[i + 2]) - 32;
        const int y = static_cast<unsigned char>(p[i + 3]) - 32;
        used = i + 4;
        mouse(b, x, y, (b & 3) == 3 && (b & 32) == 0);
        return Step::Done;
    }
    if (!params.empty() && params[0] == '<') {  // SGR mouse: ESC [ < b ; x ; y M|m
        std::array<int, 3> n{};
        int count = 0;
        if ((final == 'M' || final == 'm') && numbers(params.substr(1), n, count) && count == 3)
            mouse(n[0], n[1], n[2], final == 'm');
        return Step::Done;
    }
    std::array<int, 3> n{};
    int count = 0;
    if (!numbers(params, n, count)) return Step::Done;  // private modes and replies: ignored
    int code = 0;
    Modifiers mods = modifiers(count >= 2 ? n[1] : 1);
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        code = tildekey(n[0]);
        if (final == '^' || final == '@') mods.ctrl = true;  // rxvt
        if (final == '$' || final == '@') mods.shift = true;
    } else if (final == 'Z') {
        code = key::scan(15);  // Shift+Tab
    } else {
        code = letterkey(final);
    }
    if (code == 0) {
        for (const auto& [seq, c] : extra_)
            if (p.substr(0, seq.size()) == seq) {
                key(c);
                used = seq.size();
                return Step::Done;
            }
        return Step::Done;
    }
    key(withmodifiers(code, mods));
    return Step::Done;
}

KeyDecoder::Step KeyDecoder::utf8(std::size_t& used) {
    const std::string_view p = pending_;
    const auto lead = static_cast<unsigned char>(p[0]);
    std::size_t length = 0;
    char32_t u = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        u = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        u = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        u = lead & 0x07;
    }
    const auto refuse = [&](std::size_t n) {
        events_.push_back(InputEvent{InputEvent::Kind::Refused, 0, {}, lead});
        used = n;
        return Step::Done;
    };
    if (length == 0) return refuse(1);
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= p.size()) return Step::NeedMore;
        const auto c = static_cast<unsigned char>(p[k]);
        // Overlong forms, surrogates and values past U+10FFFF are invalid.
        const bool bad = (c & 0xC0) != 0x80 || (k == 1 && ((lead == 0xE0 && c < 0xA0) || (lead == 0xED && c > 0x9F) ||
                                                            (lead == 0xF0 && c < 0x90) || (lead == 0xF4 && c > 0x8F)));
        if (bad) return refuse(k);
        u = (u << 6) | (c & 0x3F);
    }
    used = length;
    const auto code = cp437::fromunicode(u);
    // A glyph of the control range (a smiley, an arrow) would arrive as a
    // control key, so it is refused like a character the code page lacks.
    // The house (code 127) is text like any code from 32 to 255: the
    // Backspace key sends the byte 127, the house comes only as UTF-8.
    if (!code || *code < 32) {
        events_.push_back(InputEvent{InputEvent::Kind::Refused, 0, {}, u, u});
    } else {
        key(*code, u);
    }
    return Step::Done;
}

void KeyDecoder::mouse(int button, int col, int row, bool release) {
    const int which = button & 3;  // 0 left, 1 middle, 2 right, 3 none
    if ((button & 64) != 0) {
        // Wheel: a report of the position only.
    } else if ((button & 32) != 0) {  // motion, with the button held if any
        if (which == 3) left_ = right_ = false;
        if (which == 0) left_ = true;
        if (which == 2) right_ = true;
    } else if (release) {
        if (which == 0 || which == 3) left_ = false;
        if (which == 2 || which == 3) right_ = false;
    } else {
        if (which == 0) left_ = true;
        if (which == 2) right_ = true;
    }
    InputEvent e{InputEvent::Kind::Mouse, 0, MouseReport{std::max(col, 1), std::max(row, 1), left_, right_}, 0};
    events_.push_back(e);
}

}  // namespace numerika
