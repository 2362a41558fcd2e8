// Found by the random-key test: numprint's key menu chosen with a click
// must go on once the button is released, not wait for the release without
// ever reading the input that carries it.
#include <gtest/gtest.h>

#include "GuardedConsole.h"
#include "LoadWorkspace.h"
#include "platform/Keys.h"
#include "print/NumPrint.h"

using namespace numerika;
using namespace numerika::load;

TEST(NumprintKeyMenu, AClickOnAnItemGoesOnAfterTheRelease) {
    LoadWorkspace ws("click");
    ws.fillsample();
    GuardedConsole console(true);
    console.mouse(8, 25, true).mouse(8, 25, false);  // item 1, pressed and released
    console.check([](ScriptedConsole& c) { EXPECT_NE(c.row(6).find("Compact printout"), std::string::npos) << c.dump(); });
    console.key(key::Escape).key('6');  // no format, no device
    console.key('B');
    NumPrint program(console, ws.devices());
    try {
        program.run();
        FAIL() << "numprint did not start nummain";
    } catch (const ProgramSwitch& s) {
        EXPECT_EQ(s.program, ws.settings().programname("nummain"));
    } catch (const SpinningWait& e) {
        FAIL() << e.what();
    }
}
