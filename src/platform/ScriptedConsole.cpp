// Scripted input, virtual clock and screen inspection for tests.
#include "platform/ScriptedConsole.h"

#include <cmath>
#include <cstdio>

#include "platform/KeyDecoder.h"

namespace numerika {

namespace {
// A program that polls without ever waiting would spin forever on an empty
// script; past this many empty polls in a row the test fails instead.
constexpr long MaxEmptyPolls = 2'000'000;
}  // namespace

ScriptedConsole::ScriptedConsole(bool mousepresent) { mousemodel().present = mousepresent; }

ScriptedConsole& ScriptedConsole::keys(std::initializer_list<int> codes) {
    // These keys carry code point 0, so key::Character given here is refused by keynow() with a
    // beep.
    for (int c : codes) script_.emplace_back(Key{c});
    return *this;
}

ScriptedConsole& ScriptedConsole::type(std::string_view text) {
    // The cast keeps bytes above 127 positive where char is signed: byte 0xE1 becomes code 225,
    // not -31.
    for (char c : text) script_.emplace_back(Key{static_cast<unsigned char>(c)});
    return *this;
}

ScriptedConsole& ScriptedConsole::typeutf8(std::string_view text) {
    // The terminal's own decoder, so a script types exactly what a user would.
    KeyDecoder decoder;
    decoder.feed(text, 0);
    // The text is fed at time 0 and the decoder then told that the escape timeout has passed,
    // before events are taken out; no real time goes by.
    decoder.expire(KeyDecoder::EscapeTimeoutMs);
    while (!decoder.empty()) {
        const InputEvent e = decoder.pop();
        if (e.kind == InputEvent::Kind::Key) script_.emplace_back(Key{e.key, e.codepoint});
        // A character the decoder refuses still enters the script. Whether it is delivered is
        // settled in keynow(), by the unicodekeys() setting at that moment.
        if (e.kind == InputEvent::Kind::Refused) script_.emplace_back(Key{key::Character, e.codepoint});
    }
    return *this;
}

ScriptedConsole& ScriptedConsole::mouse(int row, int col, bool left, bool right) {
    script_.emplace_back(Mouse{row, col, left, right});
    return *this;
}

ScriptedConsole& ScriptedConsole::motion(int dx, int dy) {
    script_.emplace_back(Motion{dx, dy});
    return *this;
}

ScriptedConsole& ScriptedConsole::check(std::function<void(ScriptedConsole&)> run) {
    script_.emplace_back(Check{std::move(run)});
    return *this;
}

std::string ScriptedConsole::row(int r) const {
    std::string t = screen().text(r);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

std::string ScriptedConsole::text(int r, int c1, int c2) const {
    std::string out;
    // Both ends count: 3..5 gives three bytes, and c1 greater than c2 gives an empty string.
    for (int c = c1; c <= c2; ++c) out.push_back(static_cast<char>(cell(r, c).ch));
    return out;
}

std::string ScriptedConsole::dump() const {
    std::string out = "screen text:\n";
    for (int r = 1; r <= ScreenRows; ++r) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d|", r);
        out += label;
        // Bytes outside 32..126 become dots, which keeps the dump plain ASCII and each row on one
        // line.
        for (unsigned char c : screen().text(r)) out.push_back(c < 32 || c > 126 ? '.' : static_cast<char>(c));
        out += "|\n";
    }
    out += "attributes (hex, row by row):\n";
    for (int r = 1; r <= ScreenRows; ++r) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d ", r);
        out += label;
        for (unsigned char a : screen().attributes(r)) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", a);
            out += hex;
        }
        out += "\n";
    }
    return out;
}

bool ScriptedConsole::keywaiting() {
    while (!script_.empty()) {
        Event& e = script_.front();
        if (auto* c = std::get_if<Check>(&e)) {
            // The check is moved out and popped before it runs, because it may add events or ask
            // for input itself. Left at the front it would run a second time.
            auto run = std::move(c->run);
            script_.pop_front();
            run(*this);
            continue;
        }
        // False also when a mouse or motion event is in front, so callers look at script_.empty()
        // to tell that from a script that has ended.
        return std::holds_alternative<Key>(e);
    }
    return false;
}

int ScriptedConsole::keynow() {
    if (keywaiting()) {
        const Key k = std::get<Key>(script_.front());
        script_.pop_front();
        emptypolls_ = 0;
        // The refused character is already popped, so the program sees 0, as for no key, and the
        // next poll goes on with the following event.
        if (k.code == key::Character && (!unicodekeys() || k.codepoint == 0)) {
            tone(999, 1);  // as the terminal refuses a character it cannot deliver
            return 0;
        }
        // Passed on for every delivered key, also when it is 0, as for keys scripted by code.
        setkeycodepoint(k.codepoint);
        return k.code;
    }
    if (!script_.empty()) {
        // A mouse event is consumed by one poll, as if it arrived between
        // two keyboard reads.
        Event e = script_.front();
        script_.pop_front();
        if (auto* m = std::get_if<Mouse>(&e)) {
            // A text cell is 8 by 8 mouse units and x comes first: row 3, column 10 gives 72, 16.
            mousemoved(8 * (m->col - 1), 8 * (m->row - 1));
            mousebuttons(m->left, m->right);
        } else if (auto* mo = std::get_if<Motion>(&e)) {
            mousemodel().motionx += mo->dx;
            mousemodel().motiony += mo->dy;
        }
        emptypolls_ = 0;
        return 0;
    }
    // Counts only polls in a row that find the script empty; any consumed event sets the count
    // back to 0.
    if (++emptypolls_ > MaxEmptyPolls)
        throw ScriptExhausted("program polls for input forever after the script ended\n" + dump());
    return 0;
}

void ScriptedConsole::waitinput() {
    // keywaiting() must be called first, since it runs the checks in front and these may use up
    // the script or extend it. A mouse event in front also counts as input, and nothing but checks
    // is consumed here.
    if (!keywaiting() && script_.empty())
        throw ScriptExhausted("program waits for input after the script ended\n" + dump());
}

void ScriptedConsole::tone(int hz, int ticks) {
    tones_.push_back(Tone{hz, ticks});
    // Ticks run at 18.2 per second, so 91 ticks move the clock by 5 seconds.
    advance(ticks / 18.2);
}

void ScriptedConsole::pause(int seconds) {
    // Recorded before the key test, so a pause cut short is still listed and a check run by that
    // test can see it.
    pauses_.push_back(seconds);
    if (keywaiting()) return;  // a waiting key ends the pause at once
    if (seconds > 0) advance(seconds);
}

void ScriptedConsole::delay(double seconds) {
    if (seconds > 0) advance(seconds);
}

Console::OutputWait ScriptedConsole::waitoutput(OutputSink& sink, int ms) {
    const std::size_t before = sink.backlog();
    sink.push();
    if (sink.backlog() < before) return OutputWait::Taken;
    // A check waiting in front runs when the program next reads the keys:
    // the time passes first, as it would while the device takes nothing.
    if (!script_.empty() && !std::holds_alternative<Check>(script_.front())) return OutputWait::Input;
    if (ms > 0) advance(ms / 1000.0);
    return OutputWait::Idle;
}

void ScriptedConsole::advance(double seconds) {
    double t = clock_.secondsSinceMidnight + seconds;
    // A loop, as one step may span several days. From 86399, two seconds lead to 1 on the next
    // day.
    while (t >= 86400.0) {
        t -= 86400.0;
        ++clock_.day;  // calendar roll-over beyond the day is not needed by tests
    }
    clock_.secondsSinceMidnight = t;
    // The time fields are derived from secondsSinceMidnight alone: 36610 gives 10:10:10. A reading
    // passed to setclock() needs that field to agree with its hour, minute and second, or the
    // first advance changes them.
    const int whole = static_cast<int>(std::floor(t));
    clock_.hour = whole / 3600;
    clock_.minute = whole / 60 % 60;
    clock_.second = whole % 60;
}

void ScriptedConsole::refresh() {
    ++refreshes_;
    std::string frame;
    for (int r = 1; r <= ScreenRows; ++r) frame += row(r) + (r < ScreenRows ? "\n" : "");
    frames_.push_back(std::move(frame));
}

void ScriptedConsole::startprogram(const std::string& program, std::span<const std::uint8_t> block) {
    // The exception owns a copy of the block, because the memory behind the span may be gone once
    // the stack unwinds.
    throw ProgramSwitch{program, std::vector<std::uint8_t>(block.begin(), block.end())};
}

void ScriptedConsole::fatal(const std::string& message) { throw FatalExit(message); }

}  // namespace numerika
