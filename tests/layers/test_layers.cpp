// The layers hold in the link graph: a library without screens links no
// screen code, the toolkit stands on the platform alone, no library links
// a program, and each library links exactly the layers its files include.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "LayerGraph.h"
#include "common/TempDirTest.h"

namespace numerika::test {
namespace {

// A graph in the form cmake --graphviz writes, from "a -> b" pairs.
std::string dot(const std::vector<std::pair<std::string, std::string>>& links) {
    // Names are numbered in the order they first appear: for nk_a -> nk_b, nk_a -> m, nk_b -> nk_c
    // the ids are node0 nk_a, node1 nk_b, node2 m and node3 nk_c.
    std::map<std::string, int> ids;
    // The emplace does nothing for a name already held, so a name keeps its first id in its node
    // line and in each of its edges.
    auto id = [&](const std::string& n) {
        ids.emplace(n, static_cast<int>(ids.size()));
        return "\"node" + std::to_string(ids[n]) + "\"";
    };
    std::string nodes, edges;
    for (const auto& [from, to] : links) {
        // The count must be asked before id() is called, because id() enters the name; a name seen
        // earlier gets no second node line.
        for (const std::string& n : {from, to})
            if (!ids.count(n)) nodes += "    " + id(n) + " [ label = \"" + n + "\", shape = octagon ];\n";
        edges += "    " + id(from) + " -> " + id(to) + " [ style = dotted ] // " + from + " -> " + to + "\n";
    }
    // The legend edge joins two nodes that no line gives a label, so a parser taking each edge for
    // a link would add them as targets.
    return "digraph \"numerika\" {\n  legendNode0 -> legendNode1 [ style = solid ];\n" + nodes + edges + "}\n";
}

// The base the planted links are added to. It must break no rule itself, and nk_workspace ->
// nk_lexicon must stay, since the last part of APlantedLinkIsFound reaches the toolkit through it.
const std::vector<std::pair<std::string, std::string>> Sound{
    {"nk_records", "nk_platform"}, {"nk_analysis", "nk_records"},  {"nk_toolkit", "nk_platform"},
    {"nk_toolkit", "nk_text"},     {"nk_lexicon", "nk_text"},      {"nk_workspace", "nk_lexicon"},
    {"nk_shared", "nk_toolkit"},   {"nk_main", "nk_shared"},       {"nk_title", "nk_workspace"},
    {"numerika", "nk_title"},      {"numerika", "nk_terminal"},    {"nk_terminal", "PkgConfig::NCURSESW"}};

TEST(LayerRules, ParsesTheGraphvizForm) {
    // nk_c is only ever linked to, and m lacks the nk_ prefix; both must still come out as names.
    const LinkGraph g = parsegraphviz(dot({{"nk_a", "nk_b"}, {"nk_a", "m"}, {"nk_b", "nk_c"}}));
    EXPECT_EQ(g.at("nk_a"), (std::set<std::string>{"nk_b", "m"}));
    // nk_c is reached through nk_b, and nk_a is absent from its own set because the graph has no
    // cycle.
    EXPECT_EQ(reachable(g, "nk_a"), (std::set<std::string>{"nk_b", "m", "nk_c"}));
    // A target without links is still a key, with an empty set; at() would throw if it were not.
    EXPECT_TRUE(g.at("nk_c").empty());
    EXPECT_EQ(g.count("legendNode0"), 0u);
}

// Comparing with an empty vector, not asking empty(), makes a failure print the broken rules.
TEST(LayerRules, ASoundGraphBreaksNone) { EXPECT_EQ(forbiddenlinks(parsegraphviz(dot(Sound))), std::vector<std::string>{}); }

// Each planted link breaks one rule; a link reached through another
// library counts as much as a direct one.
TEST(LayerRules, APlantedLinkIsFound) {
    // Each expected text is a whole line of forbiddenlinks, so the wording of the rule and the
    // path are checked too. nk_cli and nk_print are not in Sound and enter the graph with their
    // planted link.
    const struct {
        std::pair<std::string, std::string> planted;
        std::string found;
    } cases[] = {
        {{"nk_cli", "nk_toolkit"}, "nk_cli reaches nk_toolkit (a library without screens): nk_cli -> nk_toolkit"},
        {{"nk_lexicon", "nk_shared"},
         "nk_lexicon reaches nk_shared (a library without screens): nk_lexicon -> nk_shared"},
        {{"nk_text", "nk_toolkit"}, "nk_text reaches nk_toolkit (a library without screens): nk_text -> nk_toolkit"},
        {{"nk_records", "PkgConfig::NCURSESW"},
         "nk_records reaches PkgConfig::NCURSESW (a library without screens): nk_records -> PkgConfig::NCURSESW"},
        {{"nk_toolkit", "nk_records"}, "nk_toolkit reaches nk_records (the toolkit): nk_toolkit -> nk_records"},
        {{"nk_print", "nk_main"},
         "nk_print reaches nk_main (a program's library is linked by programs only): nk_print -> nk_main"},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps one planted link from showing up in the next.
        auto links = Sound;
        links.push_back(c.planted);
        const auto found = forbiddenlinks(parsegraphviz(dot(links)));
        // The line is searched for, not compared with the whole result, since one link can break a
        // rule for several libraries: whatever nk_lexicon reaches, nk_workspace reaches as well.
        EXPECT_NE(std::find(found.begin(), found.end(), c.found), found.end()) << c.found;
    }
    // Through the workspace, the lexicon's screen link reaches it too.
    auto links = Sound;
    links.push_back({"nk_lexicon", "nk_toolkit"});
    const auto found = forbiddenlinks(parsegraphviz(dot(links)));
    EXPECT_NE(std::find(found.begin(), found.end(),
                        "nk_workspace reaches nk_toolkit (a library without screens): "
                        "nk_workspace -> nk_lexicon -> nk_toolkit"),
              found.end());
}

class IncludedLayers : public TempDirTest {};

TEST_F(IncludedLayers, ALinkWithoutAnIncludeOrTheReverseIsFound) {
    // The test's own directory plays the part of src, with lexicon as its one layer folder.
    std::filesystem::create_directories(dir_ / "lexicon");
    writetext("lexicon/Entry.h", "#include <string>\n#include \"records/WordRecord.h\"\n");
    // A file's include of its own layer is not counted, while the indented include of text is.
    writetext("lexicon/Entry.cpp", "#include \"lexicon/Entry.h\"\n  #include \"text/wrapline.h\"\n");
    // Were this file read, nk_toolkit would appear among the included layers below.
    writetext("lexicon/notes.txt", "#include \"toolkit/window.h\"\n");
    const LinkGraph g = parsegraphviz(dot({{"nk_lexicon", "nk_records"}, {"nk_lexicon", "nk_analysis"},
                                           {"nk_lexicon", "PkgConfig::SWORD"}}));
    const auto included = includedlayers(dir_, g);
    EXPECT_EQ(included.at("nk_lexicon"), (std::set<std::string>{"nk_records", "nk_text"}));
    // nk_records is both linked and included and gives no line; neither does PkgConfig::SWORD,
    // which is no layer. The exact comparison also fixes the order of the two lines.
    EXPECT_EQ(linkmismatches(g, included),
              (std::vector<std::string>{"nk_lexicon includes nk_text but does not link it",
                                        "nk_lexicon links nk_analysis but includes nothing of it"}));
}

// This tree configured afresh: its graph keeps every rule.
class ThisTree : public TempDirTest {};

TEST_F(ThisTree, KeepsTheLayers) {
    const std::string build = (dir_ / "build").string();
    // Paths are quoted for the shell because they may hold blanks. The log lies beside the build
    // folder, not in it: the shell opens it before cmake has made that folder.
    const std::string command = std::string("\"") + NUMERIKA_CMAKE + "\" -S \"" + NUMERIKA_SOURCE_DIR +
                                "\" -B \"" + build + "\" -DNUMERIKA_BENCH=OFF --graphviz=\"" + build +
                                "/graph.dot\" > \"" + build + ".log\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "configure failed, see " << build << ".log";
    const LinkGraph graph = parsegraphviz(readtext(build + "/graph.dot"));
    // An empty graph would break no rule and pass both checks below, so two known libraries must
    // be in it first.
    ASSERT_TRUE(graph.count("nk_cli") && graph.count("nk_toolkit")) << "no libraries in the graph";

    EXPECT_EQ(forbiddenlinks(graph), std::vector<std::string>{});
    EXPECT_EQ(linkmismatches(graph, includedlayers(std::filesystem::path(NUMERIKA_SOURCE_DIR) / "src", graph)),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace numerika::test
