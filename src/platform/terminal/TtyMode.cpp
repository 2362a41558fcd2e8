// termios raw mode: no echo, no line editing, no signals from keys (Ctrl+C
// and Ctrl+Z reach the program as key codes), bytes passed unchanged.
#include "platform/terminal/TtyMode.h"

#include <unistd.h>

namespace numerika {

TtyMode::TtyMode(int fd, const std::optional<termios>& original) : fd_(fd) {
    termios now{};
    if (!isatty(fd) || tcgetattr(fd, &now) != 0) return;
    original_ = original ? *original : now;
    termios raw = now;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw_ = raw;
    // TCSANOW keeps keys typed ahead, such as those typed while one program
    // handed over to the next.
    active_ = tcsetattr(fd, TCSANOW, &raw) == 0;
}

void TtyMode::restore(bool drain) {
    if (!active_) return;
    active_ = false;
    if (drain) {
        tcsetattr(fd_, TCSAFLUSH, &original_);
    } else {
        tcflush(fd_, TCIFLUSH);
        tcsetattr(fd_, TCSANOW, &original_);
    }
}

void TtyMode::suspend() {
    if (active_) tcsetattr(fd_, TCSAFLUSH, &original_);
}

void TtyMode::resume() {
    if (active_) tcsetattr(fd_, TCSANOW, &raw_);
}

}  // namespace numerika
