// The brief listing: the run of index entries whose records match the one
// on display, word and meaning on one line each, page by page.
#include "main/showall.h"

#include "search/KeyCompare.h"
#include "search/KeySearch.h"
#include "shared/screenareas.h"
#include "records/IndexCursor.h"
#include "toolkit/colours.h"
#include "toolkit/menubar.h"
#include "toolkit/strings.h"
#include "shared/menus.h"

namespace numerika {

namespace {

constexpr int LinesPerPage = 15;
constexpr int FirstRow = 5;
constexpr std::size_t LeaderEnd = 40;  // the leader runs to this column less the cells meaning covers

// The key of a record on an index's field: its text or its value.
struct RecordKey {
    std::string text;
    int value = 0;
};
RecordKey keyof(const WordRecord& r, RecordField key) {
    return {std::string(trimright(fieldtext(r, key))), fieldvalue(r, key)};
}

class BriefListing {
public:
    BriefListing(Console& console, SharedBlock& block) : console_(console), block_(block), cursor_(block.cursor) {}

    void run() {
        const long lines = bounds();
        header();
        for (;;) {
            clearbody(console_);
            clearbottom(console_);
            for (long i = 0; i < lines; ++i) {
                showline(i);
                if (i % LinesPerPage == LinesPerPage - 1) {
                    if (!more()) return;
                    clearbody(console_);
                }
            }
            console_.printat(24, 3, "End of matching records.");
            if (!more()) return;
        }
    }

private:
    // Sets first_ and key_; the number of lines.
    long bounds() {
        const int n = cursor_.indexnumber;
        const StandardIndex* index = standardindex(n);
        if (index == nullptr) {  // a special index, or none open
            first_ = 1;
            return cursor_.count;
        }
        const RecordKey key = keyof(cursor_.record, index->key);
        keyshown_ = istextfield(index->key) ? key.text : displaynumber(key.value);
        first_ = cursor_.position;
        if (cursor_.recordnumber < 1) return 0;  // no record on display, so no key to match
        backtofirstequal(cursor_, index->key, key.text, key.value);
        first_ = cursor_.position;
        forwardtolastmatch(cursor_, index->key, key.text, key.value);
        return cursor_.position - first_ + 1;
    }

    void header() {
        clearheader(console_);
        setcolour(console_, PanelColours);
        console_.printat(2, 3, "Show all: " + keyshown_);
        console_.printat(2, 40, "Index: " + showalllabel(cursor_.indexnumber, cursor_.count));
    }

    // Line i of the listing: the word, the leader up to column 39, then
    // the 30 characters of meaning from column 40.
    void showline(long i) {
        const long p = first_ + i;
        const int row = FirstRow + static_cast<int>(i % LinesPerPage);
        positionedread(cursor_, p);
        console_.showcursor(false);
        if (cursor_.recordnumber < 1) {
            console_.printat(row, 3, "Index entry" + displaynumber(p) + "has no record.");
            return;
        }
        const WordRecord& r = cursor_.record;
        const std::string word(r.wordtext());
        const std::size_t dots = LeaderEnd - word.size();
        console_.printat(row, 3, word + leader_.substr(leader_.size() - dots));
        console_.printat(row, 40, std::string(r.meaning.data(), r.meaning.size()));
    }

    // MoreBar: true for "More", false for "eXit" or Escape.
    bool more() {
        int choice = 0;
        MENUBAR(console_, 22, 3, block_.MoreBar, choice, block_.MousePresent, 1, 7, 9, 3);
        return chosenaction(MoreBarRows, choice).value_or(false);
    }

    Console& console_;
    SharedBlock& block_;
    IndexCursor& cursor_;
    // 20 times a middle dot (code 250) and two blanks.
    const std::string leader_ = RPTSTR("\xFA  ", 20);
    long first_ = 1;
    std::string keyshown_;
};

}  // namespace

std::string showalllabel(int indexnumber, int count) {
    if (indexnumber == 7) return "Geomantic values.              ";
    return indexlabel(indexnumber, count);
}

void showall(Console& console, SharedBlock& block, RecordDisplay& display) {
    IndexCursor& cur = block.cursor;
    const std::int16_t remembered = cur.position;
    BriefListing(console, block).run();
    cur.position = remembered;
    positionedread(cur, remembered);
    // The record display redraws the header over the listing's without
    // blanking it first; a key longer than the record number would leave
    // its tail behind the number.
    clearheader(console);
    display.showrecord();
}

}  // namespace numerika
