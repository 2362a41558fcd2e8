// Parsing a subcommand's arguments against its option table.
#include "cli/Arguments.h"

#include <algorithm>

namespace numerika::cli {

// A flag leaves nothing here: flags go into their own set, so has() is the question to ask for
// them.
std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto it = values.find(option);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

// Walks args once from left to right and stops at the first error. What was parsed before it stays
// in the result beside the error, which is how parseorhelp can still honour an earlier --help.
Arguments parsearguments(std::span<const std::string> args, const OptionNames& known) {
    Arguments a;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A negative number ("-90") is an operand, not an option.
        const bool negative = arg.size() > 1 && arg[0] == '-' && arg.find_first_not_of("0123456789", 1) == std::string::npos;
        if (!options || arg == "-" || arg.empty() || arg[0] != '-' || negative) {
            a.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inline_value;
        // The split is at the first "=", so a value may hold further ones.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inline_value = arg.substr(eq + 1);
        } else if (!arg.starts_with("--") && arg.size() > 2) {
            name = arg.substr(0, 2);  // -CDIR
            inline_value = arg.substr(2);
        }
        // "--tsv=1" fails this test although "--tsv" is a flag, and ends as an unknown option
        // unless the name also takes a value.
        if (known.flags.contains(name) && !inline_value) {
            a.flags.insert(name);
        } else if (known.valued.contains(name)) {
            if (!inline_value) {
                if (i + 1 >= args.size()) {
                    a.error = name + " needs a value";
                    return a;
                }
                // The next argument is taken whatever it looks like: "-C --repair" makes
                // "--repair" the directory.
                inline_value = args[++i];
            }
            // A repeated option overwrites the earlier value, so the last one counts.
            a.values[name] = *inline_value;
        } else {
            a.error = "unknown option " + arg;
            return a;
        }
    }
    return a;
}

std::vector<std::string> splitnames(std::string_view list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // For "a,,b" the cuts fall at 1, 2 and 4: "a", an empty piece that is dropped, and "b". Then
    // start is 5, past the size of 4, and the loop ends.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) names.emplace_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

}  // namespace numerika::cli
