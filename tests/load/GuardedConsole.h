// The scripted console with a guard against a wait that never takes input:
// a program that calls waitinput() over and over without reading a key in
// between spins (on a terminal it would burn a core), so past a bound the
// guard throws and the test reports where instead of hanging.
#pragma once

#include <stdexcept>

#include "platform/ScriptedConsole.h"

namespace numerika::load {

struct SpinningWait : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GuardedConsole : public ScriptedConsole {
public:
    using ScriptedConsole::ScriptedConsole;

    int keynow() override {
        waits_ = 0;
        return ScriptedConsole::keynow();
    }
    void waitinput() override {
        if (++waits_ > MaxWaits)
            throw SpinningWait("the program waits for input again and again without reading it\n" +
                               dump().substr(0, dump().find("attributes")));
        ScriptedConsole::waitinput();
    }

private:
    static constexpr long MaxWaits = 100'000;
    long waits_ = 0;
};

}  // namespace numerika::load
