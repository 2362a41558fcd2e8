// links: nk_main nk_print
// The handed-over SharedBlock: SharedBlock::decode of the fuzz bytes (raw,
// or as a payload given a correct header and checksum, see BlockFraming.h).
// A block that decodes must encode to exactly the same bytes, and must be
// safe to start with: numprint takes it whole and draws from it, nummain
// keeps its menu choices and shows its main menu.
#include <cstdint>
#include <vector>

#include "BlockFraming.h"
#include "FuzzFiles.h"
#include "Workspace.h"
#include "main/NumMain.h"
#include "shared/SharedBlock.h"
#include "platform/ScriptedConsole.h"
#include "print/NumPrint.h"

using namespace numerika;
using fuzz::require;

namespace {

// The block's header: magic "NKSB", version 1, payload size, checksum.
std::vector<std::uint8_t> framed(fuzz::Bytes payload) {
    std::vector<std::uint8_t> out{'N', 'K', 'S', 'B', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    fuzz::put32(out, 6, static_cast<std::uint32_t>(payload.size()));
    fuzz::put32(out, 10, fuzz::fnv1a(payload));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Runs a program step on the scripted console until it waits for a key (the
// script is empty), ends with a message or starts another program: all
// normal ends here.
template <class Step>
void untilitwaits(Step step) {
    try {
        step();
    } catch (const ScriptExhausted&) {
    } catch (const FatalExit&) {
    } catch (const ProgramSwitch&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::Bytes rest(data + 1, size - 1);
    const std::vector<std::uint8_t> bytes =
        (data[0] & 1) ? framed(rest) : std::vector<std::uint8_t>(rest.begin(), rest.end());

    const std::optional<SharedBlock> block = SharedBlock::decode(bytes);
    if (!block) return 0;
    require(block->encode() == bytes, "a decoded block encodes to the same bytes");
    for (const std::string& line : block->ScreenLines)
        require(line.size() <= 80, "background lines of 80 at most");
    for (const std::string& line : block->CommentLines) require(line.size() <= 76, "comment lines of 76 at most");

    fuzz::enterworkspace();
    {
        ScriptedConsole console;
        console.sethandedover(bytes);
        untilitwaits([&] {
            NumPrint program(console);
            program.run();
        });
    }
    {
        ScriptedConsole console;
        console.sethandedover(bytes);
        NumMain program(console);
        untilitwaits([&] {
            program.startup();
            program.mainmenupass();
        });
    }
    return 0;
}
