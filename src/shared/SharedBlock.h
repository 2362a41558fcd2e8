// SharedBlock: the program-wide state that numerika, nummain and numprint lay
// out alike and hand on when one starts another (settings, letter tables,
// background lines, mouse flag, index cursor, work record, comment lines and
// every window and bar-menu definition), with its byte form for the hand-over.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/LetterTables.h"
#include "platform/Console.h"
#include "records/IndexCursor.h"
#include "records/ScreenFile.h"
#include "records/Settings.h"
#include "records/WriteAccess.h"
#include "records/WordRecord.h"
#include "toolkit/menubar.h"
#include "toolkit/window.h"

namespace numerika {

inline constexpr int CommentLineCount = 5;     // comment lines of one word
inline constexpr int CommentLineWidth = 76;

// One window definition: the WindowSpec that WINDOWS takes, its lines,
// title and footer, and the buffer that holds the screen saved under it.
// WINDOWS pads the lines to the longest one, which changes nothing here
// since the texts are set up that way or padded on first use.
struct MenuWindow {
    WindowSpec winspec;
    std::vector<std::string> lines;
    std::string title;
    std::string footer;
    std::string buffer;  // SavedBlock of the last showing (SCRREST restores it)
};

// WINDOWS with the window's own winspec, lines, title, footer and buffer;
// winspec.choice holds the result afterwards.
void showwindow(Console& console, MenuWindow& window, int mouse);
// SCRREST of the window's buffer: the screen as it was before showwindow.
void restorewindow(Console& console, const MenuWindow& window);

struct SharedBlock {
    Settings settings;  // ProgramDrive, DataDrive, ProgramPath, DataPath
    // Whether this window may write the data base. Not handed on: each
    // program of the chain decides it at its own start.
    WriteAccess access;
    LetterTables letters = standardlettertables();
    // The background screen, each line at most 80 characters (as read).
    ScreenFileLinesArray ScreenLines{};
    int MousePresent = 0;  // nonzero when a mouse driver answered at start
    // The one open data file and index; only its plain fields are handed on.
    IndexCursor cursor;
    WordRecord WorkRecord;  // the record being entered or edited
    // Comment lines of WorkRecord, each exactly 76 characters.
    std::array<std::string, CommentLineCount> CommentLines{};
    int framedrawn = 0;  // 1 while the record display's frame is on the screen

    // Window definitions (setupdefinitions fills them).
    MenuWindow CountWindow;      // the two record-count lines of the main menu
    MenuWindow MainMenu;
    MenuWindow ExitWindow;
    MenuWindow SearchMenu;
    MenuWindow MaintenanceMenu;
    MenuWindow DataFileMenu;
    MenuWindow FieldMenu;
    // " <Character> ", the arrows-and-Enter picture, " or use mouse ".
    std::string MenuHint;

    // Bar-menu item lists.
    std::vector<BarMenuItem> RecordBar;
    std::vector<BarMenuItem> EditBar;
    std::vector<BarMenuItem> LanguageBar;
    std::vector<BarMenuItem> SaveBar;
    std::vector<BarMenuItem> KeepIndexBar;
    std::vector<BarMenuItem> MoreBar;

    SharedBlock() = default;
    SharedBlock(SharedBlock&&) noexcept = default;
    SharedBlock& operator=(SharedBlock&&) noexcept = default;

    // The byte form handed to Console::startprogram: a magic, a version, the
    // payload size and a checksum, then every item in order. Open files and
    // nothing else outside the block are left out.
    std::vector<std::uint8_t> encode() const;
    // The block from encode()'s bytes, or nothing when they are damaged,
    // cut short, of another version or not a block at all.
    static std::optional<SharedBlock> decode(std::span<const std::uint8_t> bytes);

    // The windows in a fixed order (CountWindow first), for loops over all.
    std::array<MenuWindow*, 7> windows();
    std::array<const MenuWindow*, 7> windows() const;
};

// Sets fields 1..14 of every window definition, their lines, titles and
// footers, MenuHint and the six bar-menu lists as the system defines them.
// The choice fields are left as they are, so a handed-over block keeps the
// menus' last choices.
void setupdefinitions(SharedBlock& block);

// Copies the choice field of each window definition from one block to another.
void keepchoices(SharedBlock& into, const SharedBlock& from);

}  // namespace numerika
