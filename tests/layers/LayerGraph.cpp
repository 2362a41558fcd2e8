/*
 * Checks the layering of a program's libraries from two sides: the link graph, read from Graphviz
 * text, and the include lines of the sources. parsegraphviz builds the graph that the other
 * functions take. forbiddenlinks holds it against the name sets below, following links through any
 * number of steps, while linkmismatches compares direct links with what includedlayers collected.
 * Those last two need the same graph, since each collected library is looked up in it with at().
 * Both checks return messages, and an empty list means that nothing was found.
 */
#include "LayerGraph.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace numerika::test {

namespace {

// The libraries that draw no screen: they must reach none of the screen
// libraries, the terminal, curses or a program.
const std::set<std::string> NoScreens{"nk_platform", "nk_text",      "nk_records", "nk_analysis",
                                      "nk_search",   "nk_lexicon",   "nk_workspace", "nk_cli"};
const std::set<std::string> Screens{"nk_toolkit", "nk_shared", "nk_terminal", "PkgConfig::NCURSESW"};
const std::set<std::string> Programs{"nk_main", "nk_print", "nk_sort", "nk_title"};
// The toolkit knows nothing of words: it stands on these alone.
const std::set<std::string> ToolkitMay{"nk_platform", "nk_text"};

// Searching backwards from position 0 can match only there, so this is a prefix test;
// "PkgConfig::NCURSESW" fails it.
bool islayer(const std::string& name) { return name.rfind("nk_", 0) == 0; }

// The chain of links from 'from' to 'to' ("a -> b -> c"), found breadth first.
std::string pathto(const LinkGraph& graph, const std::string& from, const std::string& to) {
    // Doubles as the visited set, so a cycle cannot loop forever; the empty parent of 'from' ends
    // the walk back below.
    std::map<std::string, std::string> parent{{from, ""}};
    std::vector<std::string> queue{from};
    // By index, because push_back may reallocate the queue and would invalidate its iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const auto it = graph.find(queue[i]);
        if (it == graph.end()) continue;
        for (const std::string& next : it->second) {
            if (parent.count(next)) continue;
            parent[next] = queue[i];
            queue.push_back(next);
        }
    }
    std::string path = to;
    // With a linking b and b linking c, "c" grows to "b -> c" and then to "a -> b -> c".
    for (std::string at = parent[to]; !at.empty(); at = parent[at]) path = at + " -> " + path;
    return path;
}

}  // namespace

LinkGraph parsegraphviz(std::string_view dot) {
    static const std::regex node(R"re("(node\d+)" \[ label = "([^"]+)")re");
    static const std::regex edge(R"re("(node\d+)" -> "(node\d+)")re");
    std::map<std::string, std::string> names;
    // Edges stay as node ids until all the text is read, so an edge may stand before the lines
    // that label its ends.
    std::vector<std::pair<std::string, std::string>> edges;
    std::istringstream in{std::string(dot)};
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, edge))
            edges.emplace_back(m[1], m[2]);
        else if (std::regex_search(line, m, node))
            names[m[1]] = m[2];
    }
    LinkGraph graph;
    // Names without links get an entry too: includedlayers skips a folder whose library is not a
    // key here.
    for (const auto& [id, name] : names) graph[name];
    for (const auto& [from, to] : edges) graph[names[from]].insert(names[to]);
    return graph;
}

// The target is not marked as seen at the start, so it is in the result only when links lead back
// to it; forbiddenlinks finds cycles by that.
std::set<std::string> reachable(const LinkGraph& graph, const std::string& target) {
    std::set<std::string> seen;
    std::vector<std::string> stack{target};
    while (!stack.empty()) {
        const std::string at = stack.back();
        stack.pop_back();
        const auto it = graph.find(at);
        if (it == graph.end()) continue;
        for (const std::string& next : it->second)
            if (seen.insert(next).second) stack.push_back(next);
    }
    return seen;
}

std::vector<std::string> forbiddenlinks(const LinkGraph& graph) {
    std::vector<std::string> out;
    auto forbid = [&](const std::string& lib, const std::string& reached, std::string_view why) {
        out.push_back(lib + " reaches " + reached + " (" + std::string(why) + "): " + pathto(graph, lib, reached));
    };
    for (const auto& [lib, links] : graph) {
        // Names without the prefix are not judged as a starting point, so an executable may link a
        // program's library.
        if (!islayer(lib)) continue;
        for (const std::string& r : reachable(graph, lib)) {
            if (r == lib) forbid(lib, r, "a cycle");
            if (NoScreens.count(lib) && (Screens.count(r) || Programs.count(r)))
                forbid(lib, r, "a library without screens");
            else if (Programs.count(r) && r != lib)
                forbid(lib, r, "a program's library is linked by programs only");
            // Outside libraries pass this rule, as islayer is false for them.
            if (lib == "nk_toolkit" && islayer(r) && !ToolkitMay.count(r)) forbid(lib, r, "the toolkit");
        }
    }
    return out;
}

std::map<std::string, std::set<std::string>> includedlayers(const std::filesystem::path& src,
                                                            const LinkGraph& graph) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+)/)re");
    std::map<std::string, std::set<std::string>> out;
    for (const auto& folder : std::filesystem::directory_iterator(src)) {
        const std::string layer = folder.path().filename().string();
        const std::string lib = "nk_" + layer;
        if (!folder.is_directory() || !graph.count(lib)) continue;
        // Made before any file is read, so a layer that includes no other still has its links
        // checked by linkmismatches.
        std::set<std::string>& used = out[lib];
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            const std::string ext = file.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(file.path());
            for (std::string line; std::getline(in, line);) {
                std::smatch m;
                // In a folder other than records, "records/IndexFiles.h" adds nk_records; a
                // layer's includes of itself are left out.
                if (std::regex_search(line, m, include) && m[1] != layer) used.insert("nk_" + m[1].str());
            }
        }
    }
    return out;
}

std::vector<std::string> linkmismatches(const LinkGraph& graph,
                                        const std::map<std::string, std::set<std::string>>& included) {
    std::vector<std::string> out;
    for (const auto& [lib, used] : included) {
        std::set<std::string> linked;
        // Direct links only: a layer that is included but reached just through another library is
        // reported as not linked.
        for (const std::string& l : graph.at(lib))
            if (islayer(l)) linked.insert(l);
        for (const std::string& l : used)
            if (!linked.count(l)) out.push_back(lib + " includes " + l + " but does not link it");
        for (const std::string& l : linked)
            if (!used.count(l)) out.push_back(lib + " links " + l + " but includes nothing of it");
    }
    return out;
}

}  // namespace numerika::test
