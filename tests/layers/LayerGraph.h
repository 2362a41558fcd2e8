// The link graph of the libraries as `cmake --graphviz` writes it, and the
// rules the layers keep: what may link what, and a library's links being
// exactly the layers its files include.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace numerika::test {

// Target name -> the names it links directly.
using LinkGraph = std::map<std::string, std::set<std::string>>;

LinkGraph parsegraphviz(std::string_view dot);

// Every name reachable from target through its links (target itself not
// included unless it is in a cycle).
std::set<std::string> reachable(const LinkGraph& graph, const std::string& target);

// One line per broken rule, naming the library, what it reaches and the
// path it reaches it by; empty when the graph keeps the layers.
std::vector<std::string> forbiddenlinks(const LinkGraph& graph);

// For every folder src/<layer> with a library nk_<layer> in the graph: the
// layers its top-level files include ("<layer>/..."), as library names.
std::map<std::string, std::set<std::string>> includedlayers(const std::filesystem::path& src,
                                                            const LinkGraph& graph);

// One line per library whose direct links to other layers differ from the
// layers its files include.
std::vector<std::string> linkmismatches(const LinkGraph& graph,
                                        const std::map<std::string, std::set<std::string>>& included);

}  // namespace numerika::test
