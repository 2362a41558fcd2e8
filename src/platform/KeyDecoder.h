// Turns the bytes a terminal sends into the programs' key codes (Keys.h) and
// mouse reports. Pure: bytes and the elapsed milliseconds go in, events come
// out, so every sequence is testable without a terminal.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numerika {

// A pointer report in text cells (1-based, as the terminal numbers them) with
// the buttons held after it.
struct MouseReport {
    int col = 1;
    int row = 1;
    bool left = false;
    bool right = false;
    friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

struct InputEvent {
    // Repaint (Ctrl+L) and Suspend (Ctrl+Z) are requests to the console,
    // never keys of a program.
    enum class Kind { Key, Mouse, Refused, Repaint, Suspend };
    Kind kind = Kind::Key;
    int key = 0;        // Kind::Key: a key code, never 0
    MouseReport mouse;  // Kind::Mouse
    char32_t refused = 0;  // Kind::Refused: a character code page 437 lacks (or an invalid byte)
    // The character typed, for a Key typed as text and for a Refused valid
    // character; 0 for other keys and for invalid bytes.
    char32_t codepoint = 0;
};

class KeyDecoder {
public:
    // A lone Escape (or any unfinished sequence) is settled this long after
    // its first byte came; a full sequence is decoded at once.
    static constexpr std::int64_t EscapeTimeoutMs = 40;

    // The key code a terminfo key capability stands for ("kcuu1" is Up,
    // "kLFT5" Ctrl+Left), or 0 for names that are not used.
    static int keyforcapability(std::string_view name);
    // The capability names keyforcapability() knows.
    static const std::vector<std::string_view>& capabilities();

    // Teaches the decoder a terminal's own sequence for a key (from terminfo).
    // Used for sequences the built-in xterm / Linux console forms do not
    // cover; sequences that do not start with Escape are ignored.
    void addsequence(std::string_view bytes, int key);

    // Bytes read from the terminal at the time nowms (any monotonic clock).
    void feed(std::string_view bytes, std::int64_t nowms);
    // Settles an unfinished sequence whose time is up.
    void expire(std::int64_t nowms);
    // Milliseconds until expire() has something to settle, or -1 when no
    // bytes are waiting.
    std::int64_t waitms(std::int64_t nowms) const;

    bool empty() const { return events_.empty(); }
    bool keywaiting() const;  // a Key event is queued (mouse events aside)
    InputEvent pop();         // the oldest event; the queue must not be empty
    // Removes the Repaint and Suspend requests from the queue, in order, so
    // they act at once even while keys wait behind a pause.
    std::vector<InputEvent::Kind> takerequests();

private:
    enum class Step { NeedMore, Done };
    void decode(bool settle);
    // Each parser looks at the bytes at the head of pending_ and either
    // needs more of them or consumes `used` bytes, perhaps emitting events.
    Step escape(std::size_t& used);
    Step csi(std::size_t& used);
    Step utf8(std::size_t& used);
    void mouse(int button, int col, int row, bool release);
    void key(int code, char32_t codepoint = 0);

    std::string pending_;
    std::int64_t pendingsince_ = 0;
    std::deque<InputEvent> events_;
    std::vector<std::pair<std::string, int>> extra_;  // terminfo sequences
    bool left_ = false;
    bool right_ = false;
};

}  // namespace numerika
