// links: nk_main nk_print
// The screen file reader: "numerika.scr" holding the fuzz bytes in a
// workspace that is otherwise sound, loaded by nummain's start-up and by
// numprint's start without a hand-over (25 lines needed, each cut to 80
// columns; fewer lines end the program with a message naming the file).
// The loaded lines are then drawn as the background.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzFiles.h"
#include "Workspace.h"
#include "main/NumMain.h"
#include "shared/screenareas.h"
#include "platform/ScriptedConsole.h"
#include "platform/TextFile.h"
#include "print/NumPrint.h"

using namespace numerika;
using fuzz::require;

namespace {

// The block's lines are the file's first 25 lines cut to 80, and drawing
// them puts exactly those on the screen.
void checklines(const SharedBlock& block, const std::vector<std::string>& lines) {
    ScriptedConsole console;
    drawbackground(console, block);
    for (int r = 0; r < ScreenFileLines; ++r) {
        const std::string& line = block.ScreenLines[static_cast<std::size_t>(r)];
        const std::string expected =
            static_cast<std::size_t>(r) < lines.size() ? lines[static_cast<std::size_t>(r)].substr(0, 80) : "";
        require(line == expected, "a background line is its file line cut to 80 columns");
        if (!line.empty())
            require(console.text(r + 1, 1, static_cast<int>(line.size())) == line, "the line is drawn as read");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enterworkspace();
    const std::string path = fuzz::writescratch("numerika.scr", fuzz::Bytes(data, size));
    const auto lines = readlines(path, 1 << 20);
    require(lines.has_value(), "the screen file reads");

    // Both programs take the file or end with the same message.
    auto started = [&](auto start) {
        try {
            start();
        } catch (const FatalExit& e) {
            require(lines->size() < static_cast<std::size_t>(ScreenFileLines), "only a short screen file is refused");
            require(std::string(e.what()).find("numerika.scr") != std::string::npos, "the message names the file");
            return false;
        }
        require(lines->size() >= static_cast<std::size_t>(ScreenFileLines), "a short screen file is refused");
        return true;
    };
    {
        ScriptedConsole console;
        NumMain program(console);
        if (started([&] { program.startup(); })) checklines(program.block(), *lines);
    }
    {
        ScriptedConsole console;
        std::optional<NumPrint> program;
        if (started([&] { program.emplace(console); })) {
            checklines(program->block(), *lines);
            program->drawbackdrop();
        }
    }
    return 0;
}
