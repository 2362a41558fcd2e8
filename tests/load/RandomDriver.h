// Screen-aware random input for the load test. Hooked into a
// ScriptedConsole as a check that runs each time a program asks for input:
// it reads the screen, names it, and queues the next few keys or mouse
// events drawn for that kind of screen (hot keys and Enter in menus, text
// and editing keys in editors, mostly "n" at the exit question), so that a
// fixed seed walks every screen of the programs again and again.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ScriptedConsole.h"

namespace numerika::load {

// A small generator with the same sequence on every platform.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

class RandomDriver {
public:
    // budget: the number of key and mouse events to send in all.
    RandomDriver(std::uint64_t seed, long budget);

    // Queues the first check; the driver must outlive the console's use.
    void attach(ScriptedConsole& console);

    bool spent() const { return sent_ >= budget_; }
    long sent() const { return sent_; }
    // Polls answered with an empty mouse report while a listing runs.
    long idlepolls() const { return idle_; }
    // True when the program kept polling beyond any reason: the driver then
    // stopped feeding it, so the run ends.
    bool runaway() const { return runaway_; }
    // How often each kind of screen asked for input.
    const std::map<std::string, long>& screens() const { return screens_; }
    // The last events sent, with the screens they went to, for a report.
    // Safe to call from a watchdog thread while the program runs.
    std::string recent() const;
    // Requests for input answered so far; a watchdog sees a hang by it.
    long steps() const { return steps_.load(std::memory_order_relaxed); }

private:
    void step(ScriptedConsole& console);
    void queue(ScriptedConsole& console, const std::string& screen);
    void menu(ScriptedConsole& console, const std::string& hotkeys, const std::string& rare);
    void editor(ScriptedConsole& console, const std::string& screen);
    void typetext(ScriptedConsole& console, const std::string& screen);
    void click(ScriptedConsole& console);
    void key(ScriptedConsole& console, int code);
    void note(std::string what);

    SplitMix random_;
    long budget_;
    long sent_ = 0;
    long idle_ = 0;
    bool runaway_ = false;
    std::map<std::string, long> screens_;
    std::atomic<long> steps_{0};
    mutable std::mutex recentlock_;
    std::deque<std::string> recent_;
    std::string current_;
};

// The name of the screen that is waiting for input, from its text.
std::string screenkind(const ScriptedConsole& console);

}  // namespace numerika::load
