// Faults at every write of every change the record display makes: each
// field edited, comments rewritten in place, appended, added and cleared,
// the deletion mark put on and taken off.
#include "hardening/hardworkspace.h"
#include "hardening/operations.h"
#include "platform/Keys.h"

namespace numerika::hardening {
namespace {

class RecordFaults : public HardWorkspace {
protected:
    void SetUp() override {
        HardWorkspace::SetUp();
        writestandard();
        keeppristine();
    }
    Figures sweep(const std::string& name, int datafile, std::string_view word,
                  const std::function<void(ScriptedConsole&)>& keys, std::initializer_list<int> exits,
                  bool repeatable = true) {
        Operation op;
        op.name = name;
        const Settings s = settings();
        op.run = [=] { return recordoperation(s, datafile, word, keys, exits); };
        op.nextstart = nummainstart;
        op.repeatable = repeatable;
        return runsweep(s, [this] { restore(); }, op);
    }
};

constexpr std::initializer_list<int> LeaveEditor = {'X', 'X'};

TEST_F(RecordFaults, EachFieldEdit) {
    sweep("word edit", 1, "ABA", [](ScriptedConsole& c) { c.key('E').key('W').key(key::CtrlY).type("MLK\r"); },
          LeaveEditor);
    sweep("meaning edit", 1, "LOGOS",
          [](ScriptedConsole& c) { c.key('E').key('M').key(key::CtrlY).type("reason\r"); }, LeaveEditor);
    sweep("language edit", 2, "MADRIAX", [](ScriptedConsole& c) { c.key('E').key('L').key('H'); }, LeaveEditor);
    sweep("location edit", 2, "IAD", [](ScriptedConsole& c) { c.key('E').key('O').key(key::CtrlY).type("call 9\r"); },
          LeaveEditor);
}

// Three lines to two: the new lines are appended and synced before the
// record switches to them, so a fault anywhere leaves old or new lines.
TEST_F(RecordFaults, CommentsShortened) {
    sweep("comments shortened", 1, "LOGOS",
          [](ScriptedConsole& c) { c.key('E').key('C').key(key::CtrlY).key(key::Escape); }, LeaveEditor);
}

TEST_F(RecordFaults, CommentEditsThatAppend) {
    // One line to three: appended at the end of comment.dat.
    std::string longtext;
    for (int i = 0; i < 30; ++i) longtext += "more ";
    sweep("comments grown and appended", 1, "MLK",
          [=](ScriptedConsole& c) { c.key('E').key('C').key(key::Down).type(longtext).key(key::Escape); },
          LeaveEditor);
    sweep("comment added to a word without one", 2, "OL",
          [](ScriptedConsole& c) { c.key('E').key('C').type("A word of the first call.").key(key::Escape); },
          LeaveEditor);
    sweep("comments cleared", 2, "IAD",
          [](ScriptedConsole& c) { c.key('E').key('C').key(key::CtrlY).key(key::Escape); }, LeaveEditor);
}

TEST_F(RecordFaults, DeleteMarkAndRecover) {
    // A second mark on a marked word is a change too, so neither is repeatable.
    sweep("delete mark", 1, "SOPHIA", [](ScriptedConsole& c) { c.key('D').type("Y\r"); }, {'X'}, false);
    sweep("recover", 2, std::string(1, DeletedMark) + "ZIR", [](ScriptedConsole& c) { c.key('R'); }, {'X'}, false);
}

}  // namespace
}  // namespace numerika::hardening
