// The terminal console: start-up and hand-over pick-up, rendering on waits,
// input decoding, poll()-based waits, restore on every way out.
#include "platform/terminal/TerminalConsole.h"

#include "platform/LittleEndian.h"
#include "platform/cp437.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/terminal/ProgramLauncher.h"

namespace numerika {

namespace {

// keynow() renders at most this often, so a program busy between polls still
// shows its progress without paying for a render per poll.
constexpr std::int64_t KeynowRenderMs = 30;
// Work that reads no keys shows its progress this often.
constexpr std::int64_t BusyRenderMs = 200;
// Beeps closer together than this are merged into one.
constexpr std::int64_t BellGapMs = 150;
// A device's own queue (a serial line's) says nothing when it drains: it is
// looked at this often while only it holds bytes back.
constexpr int DeviceQueueMs = 50;

std::int64_t monotonicms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

void writeall(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const auto n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            return;  // the terminal is gone: nothing more can be shown
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Only a terminal can show the programs; checked before anything is changed.
std::optional<Handover> requireterminal() {
    if (!isatty(1)) {
        static constexpr char message[] = "Error: the program needs a terminal on its standard output.\n";
        writeall(2, message, sizeof message - 1);
        std::exit(1);
    }
    auto bytes = takehandover();
    if (!bytes) return std::nullopt;
    return parsehandover(*bytes);
}

}  // namespace

std::vector<std::uint8_t> TerminalConsole::encode(const DisplayState& d) {
    std::vector<std::uint8_t> out(sizeof(termios) + 5);
    std::memcpy(out.data(), &d.original, sizeof(termios));
    out[sizeof(termios)] = d.alternate ? 1 : 0;
    storele16(out.data() + sizeof(termios) + 1, static_cast<std::uint16_t>(d.rows));
    storele16(out.data() + sizeof(termios) + 3, static_cast<std::uint16_t>(d.cols));
    return out;
}

auto TerminalConsole::decode(const std::vector<std::uint8_t>& bytes) -> std::optional<DisplayState> {
    if (bytes.size() != sizeof(termios) + 5 || bytes[sizeof(termios)] > 1) return std::nullopt;
    DisplayState d;
    std::memcpy(&d.original, bytes.data(), sizeof(termios));
    d.alternate = bytes[sizeof(termios)] == 1;
    d.rows = loadle16(bytes.data() + sizeof(termios) + 1);
    d.cols = loadle16(bytes.data() + sizeof(termios) + 3);
    return d;
}

TerminalConsole::TerminalConsole()
    : handover_(requireterminal()),
      handedstate_(handover_ ? decode(handover_->display) : std::nullopt),
      handedblock_(handover_ ? std::optional(handover_->block) : std::nullopt),
      caps_(TerminalCaps::query(Out)),
      tty_(In, handedstate_ ? std::optional(handedstate_->original) : std::nullopt),
      renderer_(caps_.sixteencolours, caps_.cursorshapes) {
    for (const auto& [seq, code] : caps_.keys) decoder_.addsequence(seq, code);
    mousemodel().present = caps_.mouse;

    std::string enter;
    alternate_ = handedstate_ ? handedstate_->alternate : false;
    if (!alternate_ && !caps_.enteralt.empty()) {
        enter += caps_.enteralt;
        alternate_ = true;
    }
    send(enter + modesequence());
    relay_.arm(Out, leavesequence(), In, tty_.active() ? &tty_.original() : nullptr);

    winsize ws{};
    if (ioctl(Out, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows_ = ws.ws_row;
        cols_ = ws.ws_col;
    }
    if (handover_) {
        // The picture continues: the terminal already shows these cells.
        for (int r = 1; r <= ScreenRows; ++r)
            for (int c = 1; c <= ScreenCols; ++c)
                setcell(r, c, handover_->cells[static_cast<std::size_t>((r - 1) * ScreenCols + (c - 1))]);
        locate(handover_->cursorrow, handover_->cursorcol);
        showcursor(handover_->cursorvisible);
        cursorshape(handover_->cursorstart, handover_->cursorend);
        screen().cleardamage();
        if (handedstate_ && handedstate_->rows == rows_ && handedstate_->cols == cols_) {
            renderer_.assume(handover_->cells);
        } else {
            screen().damageall();
            renderer_.invalidate();
        }
    }
    checksize();
    lastinput_ = monotonicms();  // the first screen is drawn whole at the first wait
}

TerminalConsole::~TerminalConsole() { restore(); }

std::string TerminalConsole::modesequence() const {
    std::string s = "\x1b[?7l";  // no autowrap: the last cell never scrolls the screen
    if (caps_.mouse) s += "\x1b[?1003h\x1b[?1006h";  // any motion, SGR coordinates
    return s;
}

std::string TerminalConsole::leavesequence() const {
    std::string s;
    if (caps_.mouse) s += "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l";
    if (caps_.cursorshapes) s += "\x1b[0 q";
    s += "\x1b[0m\x1b[?25h\x1b[?7h";
    // Without an alternate screen the picture would stay under the shell's
    // prompt: it is cleared and the cursor put home.
    s += alternate_ ? caps_.leavealt : std::string("\x1b[H\x1b[2J");
    return s;
}

void TerminalConsole::restore() {
    if (restored_) return;
    restored_ = true;
    relay_.disarm();
    send(leavesequence());
    tty_.restore(!terminalgone_);
}

void TerminalConsole::send(const std::string& bytes) {
    writeall(Out, bytes.data(), bytes.size());
    written_ += bytes.size();
}

void TerminalConsole::checksize() {
    winsize ws{};
    if (ioctl(Out, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        if (ws.ws_row != rows_ || ws.ws_col != cols_) renderer_.invalidate();
        rows_ = ws.ws_row;
        cols_ = ws.ws_col;
    }
    const bool small = rows_ < ScreenRows || cols_ < ScreenCols;
    if (small) {
        shownotice();
        renderer_.invalidate();  // repaint all once it is large enough again
    }
    toosmall_ = small;
}

void TerminalConsole::shownotice() {
    const std::string size = std::to_string(cols_) + " x " + std::to_string(rows_);
    const std::string lines[] = {"Terminal too small.", "Numerika needs", "80 x 25; this one", "is " + size + ".",
                                 "Please enlarge it."};
    std::string s = "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
    int row = 1;
    for (const std::string& line : lines) {
        if (row > rows_) break;
        s += "\x1b[" + std::to_string(row++) + ";1H";
        s += line.substr(0, static_cast<std::size_t>(cols_));
    }
    send(s);
}

void TerminalConsole::render(bool withpointer) {
    lastrender_ = monotonicms();
    if (toosmall_ || restored_) return;
    std::optional<PointerView> pointer;
    const MouseState& m = mousestate();
    if (withpointer && m.present && m.visible)
        pointer = PointerView{std::clamp(m.now.y / 8 + 1, 1, ScreenRows), std::clamp(m.now.x / 8 + 1, 1, ScreenCols),
                              m.screenmask, m.cursormask};
    const CursorView cursor{cursorrow(), cursorcol(), cursorvisible(), cursorstart(), cursorend()};
    out_.clear();
    renderer_.render(screen(), cursor, pointer, out_);
    screen().cleardamage();
    if (!out_.empty()) send(out_);
}

void TerminalConsole::pollonce(int timeoutms, int outputfd) {
    pollfd fds[3] = {{In, POLLIN, 0}, {relay_.wakefd(), POLLIN, 0}, {outputfd, POLLOUT, 0}};
    const int n = poll(fds, outputfd >= 0 ? 3 : 2, timeoutms);
    if (n <= 0) return;  // timeout, or EINTR (the pipe says which signal)
    if (fds[1].revents != 0) signals();
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) readinput();
    if ((fds[0].revents & POLLNVAL) != 0) endofinput();
}

void TerminalConsole::signals() {
    const SignalRelay::Notice notice = relay_.drain();
    if (notice.terminate != 0) {
        restore();
        SignalRelay::reraise(notice.terminate);
    }
    if (notice.resized) checksize();
    if (notice.suspend) suspend();
    if (notice.continued) resume();  // stopped by someone else: the shell may have drawn
}

void TerminalConsole::readinput() {
    char buffer[4096];
    const auto n = read(In, buffer, sizeof buffer);
    if (n > 0) {
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), monotonicms());
        for (const InputEvent::Kind request : decoder_.takerequests()) control(request);
        if (toosmall_)  // keys typed at the notice would act on a screen nobody sees
            while (!decoder_.empty()) decoder_.pop();
        return;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) endofinput();
}

void TerminalConsole::endofinput() {
    // The terminal went away or input was closed: nobody can answer any
    // more, so the program ends here rather than spin on a dead descriptor.
    // The signals a hang-up brings (SIGHUP, SIGCONT, ...) are held back
    // from here on: the way out is the normal one (exit handlers, and a
    // sanitizer's leak check, which a signal in its midst can hang), and
    // nothing waits for a terminal nobody reads.
    relay_.holdall();
    terminalgone_ = true;
    restore();
    std::exit(0);
}

int TerminalConsole::nextevent() {
    decoder_.expire(monotonicms());
    while (!decoder_.empty()) {
        const InputEvent e = decoder_.pop();
        switch (e.kind) {
            case InputEvent::Kind::Key:
                setkeycodepoint(e.codepoint);
                return e.key;
            case InputEvent::Kind::Mouse:
                mousemoved(8 * (e.mouse.col - 1), 8 * (e.mouse.row - 1));
                mousebuttons(e.mouse.left, e.mouse.right);
                return 0;  // one mouse event per poll: each report gets its own pass
            case InputEvent::Kind::Refused:
                if (unicodekeys() && e.codepoint != 0) {
                    setkeycodepoint(e.codepoint);
                    return key::Character;
                }
                tone(999, 1);
                break;
            case InputEvent::Kind::Repaint:
            case InputEvent::Kind::Suspend:
                control(e.kind);
                break;
        }
    }
    return 0;
}

void TerminalConsole::control(InputEvent::Kind kind) {
    if (kind == InputEvent::Kind::Repaint) repaint();
    if (kind == InputEvent::Kind::Suspend) suspend();
}

void TerminalConsole::repaint() {
    renderer_.invalidate();
    render(true);
}

void TerminalConsole::suspend() {
    if (restored_) return;
    if (!relay_.canstop()) {
        // The stop would not happen: the terminal stays as it is, raw, and
        // the picture is drawn again in case the key came with others.
        repaint();
        return;
    }
    relay_.handback();
    send(leavesequence());
    tty_.suspend();
    relay_.stop();
    resume();
    relay_.takeback();
}

void TerminalConsole::resume() {
    if (restored_) return;
    tty_.resume();
    send((alternate_ ? caps_.enteralt : std::string()) + modesequence());
    checksize();
    repaint();
}

void TerminalConsole::refreshifdue() {
    const std::int64_t now = monotonicms();
    if (now - std::max(lastrender_, lastinput_) >= BusyRenderMs) render(true);
}

int TerminalConsole::keynow() {
    if (monotonicms() - lastrender_ >= KeynowRenderMs) render(true);
    pollonce(0);
    // An Escape that could still begin a key sequence is settled now (it
    // takes at most the decoder's short wait), so that work which polls the
    // keyboard between steps hears a lone Escape at its next step, even one
    // typed together with the key that started the work.
    if (decoder_.empty())
        if (const std::int64_t wait = decoder_.waitms(monotonicms()); wait >= 0) pollonce(static_cast<int>(wait));
    if (toosmall_) return 0;
    const int k = nextevent();
    if (k != 0) lastinput_ = monotonicms();
    return k;
}

void TerminalConsole::waitinput() {
    for (;;) {
        render(true);
        decoder_.expire(monotonicms());
        if (!toosmall_ && !decoder_.empty()) break;
        const std::int64_t wait = decoder_.waitms(monotonicms());
        pollonce(wait < 0 ? -1 : static_cast<int>(wait));
        decoder_.expire(monotonicms());
        if (!toosmall_ && !decoder_.empty()) break;
    }
    lastinput_ = monotonicms();
}

Console::OutputWait TerminalConsole::waitoutput(OutputSink& sink, int ms) {
    const std::int64_t deadline = monotonicms() + std::max(ms, 0);
    const std::size_t before = sink.backlog();
    for (;;) {
        render(true);
        sink.push();
        if (sink.backlog() < before) return OutputWait::Taken;
        const std::int64_t now = monotonicms();
        decoder_.expire(now);
        if (!toosmall_ && !decoder_.empty()) return OutputWait::Input;
        if (now >= deadline) return OutputWait::Idle;
        std::int64_t wait = deadline - now;
        if (const std::int64_t esc = decoder_.waitms(now); esc >= 0) wait = std::min(wait, esc);
        const int fd = sink.waitdescriptor();
        if (fd < 0) wait = std::min<std::int64_t>(wait, DeviceQueueMs);
        pollonce(static_cast<int>(wait), fd);
    }
}

void TerminalConsole::pause(int seconds) {
    render(true);
    const std::int64_t deadline = monotonicms() + std::int64_t{1000} * std::max(seconds, 0);
    for (;;) {
        decoder_.expire(monotonicms());
        const std::int64_t now = monotonicms();
        lastinput_ = now;
        if (decoder_.keywaiting()) return;  // the key stays for the next keynow()
        if (now >= deadline) return;
        std::int64_t wait = deadline - now;
        if (const std::int64_t esc = decoder_.waitms(now); esc >= 0) wait = std::min(wait, esc);
        pollonce(static_cast<int>(wait));
        render(true);  // a resize during the pause shows at once
    }
}

void TerminalConsole::delay(double seconds) {
    render(true);
    if (!(seconds > 0)) return;
    const std::int64_t deadline = monotonicms() + static_cast<std::int64_t>(std::llround(seconds * 1000));
    // Keys wait for later, but a signal (a hang-up, a termination) is acted
    // on at once rather than at the end of the delay.
    for (std::int64_t now = monotonicms(); now < deadline; now = monotonicms()) {
        pollfd wake{relay_.wakefd(), POLLIN, 0};
        if (poll(&wake, 1, static_cast<int>(deadline - now)) > 0 && wake.revents != 0) signals();
    }
}

void TerminalConsole::tone(int, int) {
    // The terminal's bell stands in for the speaker; pitch and length are
    // the terminal's. A burst of beeps (a held key) rings once.
    const std::int64_t now = monotonicms();
    if (now - lastbell_ < BellGapMs) return;
    lastbell_ = now;
    send("\a");
}

ClockReading TerminalConsole::clock() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    ClockReading c;
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    c.second = std::min(local.tm_sec, 59);
    c.secondsSinceMidnight = c.hour * 3600.0 + c.minute * 60.0 + c.second + ts.tv_nsec / 1e9;
    return c;
}

std::size_t TerminalConsole::arraymemory() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pagesize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pagesize <= 0) return ArrayMemoryBound;
    const auto available = static_cast<std::size_t>(pages) * static_cast<std::size_t>(pagesize);
    return std::min(available, ArrayMemoryBound);
}

void TerminalConsole::startprogram(const std::string& program, std::span<const std::uint8_t> block) {
    render(false);  // the terminal shows exactly the cells handed over, no pointer
    const std::string path = siblingpath(program);
    // A name with a directory comes from a ProgramPath in the settings: it
    // must lead to one of our programs. A bare name is found beside this one.
    if (const std::string why = program.find('/') == std::string::npos ? "" : programproblem(path); !why.empty())
        TerminalConsole::fatal("Error: refused to start " + path + ": " + why + ".");

    Handover h;
    h.cells = screen().cells();
    h.cursorrow = cursorrow();
    h.cursorcol = cursorcol();
    h.cursorvisible = cursorvisible();
    h.cursorstart = cursorstart();
    h.cursorend = cursorend();
    DisplayState d;
    if (tty_.active()) d.original = tty_.original();
    d.alternate = alternate_;
    d.rows = rows_;
    d.cols = cols_;
    h.display = encode(d);
    h.block.assign(block.begin(), block.end());
    const std::vector<std::uint8_t> envelope = serialisehandover(h);

    PostedHandover posted(envelope);
    // The terminal stays as it is (raw, alternate screen, same picture) for
    // the next program; without a hand-over it starts on a clean terminal.
    if (!posted.posted() || !tty_.active()) restore();
    relay_.disarm();
    const std::string name = path.substr(path.rfind('/') + 1);
    char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
    execv(path.c_str(), argv);
    const int error = errno;
    TerminalConsole::fatal("Error: cannot start " + path + ": " + std::strerror(error));
}

void TerminalConsole::fatal(const std::string& message) {
    restore();  // first, so the message lands on the normal screen and stays
    // The message may carry bytes from a file (a path from the settings):
    // each goes out as its code page 437 glyph, so none reaches the terminal
    // as a control sequence; only its own line breaks stay line breaks.
    std::string line;
    for (const char c : message) {
        if (c == '\n')
            line.push_back('\n');
        else
            cp437::appendutf8(line, cp437::drawable(static_cast<std::uint8_t>(c)));
    }
    line.push_back('\n');
    writeall(2, line.data(), line.size());
    std::exit(1);
}

}  // namespace numerika
