// The options and operands of one subcommand: "--name value", "--name=value"
// and "-C DIR" for options that take a value, "--name" for flags, "--" ends
// the options and "-" alone is an operand.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numerika::cli {

struct OptionNames {
    std::set<std::string> valued;  // e.g. "-C", "--language"
    std::set<std::string> flags;   // e.g. "--help", "--tsv"
};

struct Arguments {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> operands;
    std::string error;  // a usage error, "" when the line was understood

    bool has(const std::string& flag) const { return flags.contains(flag); }
    std::optional<std::string> value(const std::string& option) const;
};

Arguments parsearguments(std::span<const std::string> args, const OptionNames& known);

// The names of a comma-separated list ("atbash,kolel"), empty ones left out.
std::vector<std::string> splitnames(std::string_view list);

}  // namespace numerika::cli
