// numerika: the title program on the terminal.
#include <filesystem>
#include <system_error>

#include "platform/ProgramLocation.h"
#include "platform/terminal/TerminalConsole.h"
#include "title/NumTitle.h"

int main() {
    std::error_code ec;
    std::string here = std::filesystem::current_path(ec).string();
    if (!here.empty() && here.back() != '/') here.push_back('/');
    numerika::TerminalConsole console;
    numerika::NumTitle(console, {numerika::programdirectory(), here}).run();
}
