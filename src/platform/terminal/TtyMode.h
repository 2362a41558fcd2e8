// Raw keyboard mode for the terminal on one descriptor, with its undo: the
// modes found at the start (or handed over by the program that started this
// one) are put back on restore() and by the destructor.
#pragma once

#include <termios.h>

#include <optional>

namespace numerika {

class TtyMode {
public:
    // original: the modes to restore at the end when they are not the ones
    // in force now (a program started by another finds raw mode already on).
    TtyMode(int fd, const std::optional<termios>& original);
    TtyMode(const TtyMode&) = delete;
    TtyMode& operator=(const TtyMode&) = delete;
    ~TtyMode() { restore(); }

    bool active() const { return active_; }
    const termios& original() const { return original_; }
    // Puts the original modes back, dropping unread input (late terminal
    // replies and mouse reports must not spill into the shell); drain:
    // after the output has reached the terminal, else at once (a terminal
    // that went away). Idempotent.
    void restore(bool drain = true);
    // While the program is stopped (Ctrl+Z) the shell gets the original
    // modes; resume() puts raw mode back. Both do nothing after restore().
    void suspend();
    void resume();

private:
    int fd_;
    bool active_ = false;
    termios original_{};
    termios raw_{};
};

}  // namespace numerika
