// The listing loop with its page-room rules, the page header and the record
// lines of the compact, medium and long formats.
#include "print/Listing.h"

#include <array>
#include <span>

#include "analysis/CountingMethods.h"
#include "print/printtext.h"
#include "print/templates.h"
#include "records/IndexFiles.h"
#include "toolkit/savedblock.h"

namespace numerika {

namespace {

constexpr int FormFeedLines = 60;  // page room, see roomleft()
constexpr int DateColumn = 70;
constexpr int RecordsPerGap = 8;  // compact word/meaning: an empty line after 8
// A device may hold back this much before the listing waits for it, so the
// bytes in memory stay bounded whatever the device does.
constexpr std::size_t DeviceRoom = 64 * 1024;
// A device that takes nothing for this long is reported.
constexpr double NotTakingSeconds = 10.0;
constexpr int NoticeRow = 23;

// Seconds from a to b on the console's clock, across midnight.
double elapsed(const ClockReading& a, const ClockReading& b) {
    double d = b.secondsSinceMidnight - a.secondsSinceMidnight;
    if (d < 0) d += 86400.0;
    return d;
}

std::string_view fieldtext(std::span<const char> field) { return {field.data(), field.size()}; }

// text, blanks up to column - 1, then tail from column (directly after text
// when it already reaches that far).
std::string attcolumn(std::string text, int column, std::string_view tail) {
    if (text.size() < static_cast<std::size_t>(column - 1)) text.resize(static_cast<std::size_t>(column - 1), ' ');
    text += tail;
    return text;
}

}  // namespace

Listing::Listing(Console& console, const PrintJob& job, int indexnumber, ListingSource& source, OutputSink& sink)
    : console_(console), job_(job), indexnumber_(indexnumber), source_(source), sink_(sink), out_(sink) {}

void Listing::line(std::string_view text) {
    out_.line(text);
    ++lines_;
}

int Listing::printpageheader() {
    console_.printat(22, 3, "Printing page number:" + plainnumber(page_));
    int written = 0;
    out_.emptyline();
    ++written;
    if (!trimblanks(job_.title).empty()) {
        out_.line(centreinwidth(job_.title, 84));
        ++written;
    }
    const std::string date = printdate(console_.clock());
    out_.line(attcolumn("Indexed on: " + job_.keyname, DateColumn, date));
    const std::string limits = indexnumber_ == SpecialIndexNumber ? "Index name: " + job_.indexname
                                                  : "For: " + job_.lowlimit + " to " + job_.highlimit;
    out_.line(attcolumn(limits, DateColumn, "Page " + plainnumber(page_)));
    out_.line(std::string(80, '-'));
    written += 3;
    return written;
}

void Listing::compactline(const WordRecord& r, bool meaningfirst) {
    const std::string_view a = meaningfirst ? fieldtext(r.meaning) : fieldtext(r.word);
    const std::string_view b = meaningfirst ? fieldtext(r.word) : fieldtext(r.meaning);
    std::string text(5, ' ');
    text += a;
    text = attcolumn(std::move(text), 40, b);
    line(attcolumn(std::move(text), 75, plainnumber(r.value1)));
    // The gap goes through line() and so uses page room. counter_ is kept across pages: a page
    // that ends two records after a gap leaves six for the next page before its first gap.
    if (++counter_ == RecordsPerGap) {
        line({});
        counter_ = 0;
    }
}

void Listing::compactvalue(const WordRecord& r) {
    const int v = fieldvalue(r, job_.key);
    // A named string, because the values below hold only a view of it, which must last until
    // formatprint has run.
    const std::string meaning = rightjustify(fieldtext(r.meaning), 30);
    // Index order brings equal values together, so a change of value starts a group. The heading
    // line already carries the first record's word and meaning; the later ones use the Member
    // template.
    if (v != group_) {
        group_ = v;
        line({});
        const std::array<FieldValue, 3> values{long{v}, fieldtext(r.word), std::string_view(meaning)};
        line(formatprint(templates::Group, values));
    } else {
        const std::array<FieldValue, 2> values{fieldtext(r.word), std::string_view(meaning)};
        line(formatprint(templates::Member, values));
    }
}

bool Listing::mediumlines(const WordRecord& r, bool withcomments) {
    if (isvaluefield(job_.key)) {
        const int v = fieldvalue(r, job_.key);
        if (v != group_) {
            group_ = v;
            line(plainnumber(v) + " " + std::string(40, '-'));
        }
    }
    const bool meaningkey = job_.key == RecordField::Meaning;
    const std::string second = rightjustify(meaningkey ? fieldtext(r.word) : fieldtext(r.meaning), 30);
    const std::array<FieldValue, 2> pair{meaningkey ? fieldtext(r.meaning) : fieldtext(r.word),
                                         std::string_view(second)};
    line(formatprint(templates::Pair, pair));

    // The stored values in field order, then the language where the line
    // shows it, then the location; no values line for an unknown language.
    if (const std::string_view pattern = templates::Values(r.language); !pattern.empty()) {
        std::array<FieldValue, 6> v{};  // four values at most, the language, the location
        std::size_t n = 0;
        for (const CountingMethod* m : storedmethodsof(r.language)) v[n++] = long{storedvalue(*m, r)};
        if (r.language != LanguageCode::Enochian) v[n++] = long{r.language};
        v[n++] = fieldtext(r.location);
        line(formatprint(pattern, std::span<const FieldValue>(v.data(), n)));
    }

    if (withcomments && r.commentstart != 0) {
        // A damaged count is held to what a word can own.
        const int count = r.commentcount < 0 ? 0 : (r.commentcount > MaxCommentLines ? MaxCommentLines : r.commentcount);
        for (int k = 0; k < count; ++k) {
            CommentRecord c;
            const FileStatus s = source_.readcomment(r.commentstart + k, c);
            if (!usable(s)) {
                result_.end = ListingEnd::ReadFailed;
                result_.status = s;
                return false;
            }
            line("   " + std::string(fieldtext(c.text)));
        }
    }
    line({});
    return true;
}

ListingResult Listing::listing(Layout layout) {
    page_ = 1;
    lines_ = 0;
    group_ = 0;
    counter_ = 0;
    result_ = {};
    const bool compact = layout == Layout::CompactWords || layout == Layout::CompactMeanings ||
                         layout == Layout::CompactValues;
    // Compact pages go on while lines <= 60, medium and long while < 60.
    auto roomleft = [&] { return compact ? lines_ <= FormFeedLines : lines_ < FormFeedLines; };

    int i = job_.first;
    for (;;) {
        ++result_.pages;
        lines_ += printpageheader();
        do {
            WordRecord r;
            const FileStatus s = source_.readentry(i, r);
            if (!usable(s)) {
                result_.end = ListingEnd::ReadFailed;
                result_.status = s;
                return result_;
            }
            ++i;
            bool ok = true;
            switch (layout) {
                case Layout::CompactWords: compactline(r, false); break;
                case Layout::CompactMeanings: compactline(r, true); break;
                case Layout::CompactValues: compactvalue(r); break;
                case Layout::Medium: ok = mediumlines(r, false); break;
                case Layout::Long: ok = mediumlines(r, true); break;
            }
            if (!ok) return result_;
            ++result_.records;
            if (!out_.good()) {
                result_.end = ListingEnd::WriteFailed;
                return result_;
            }
            if (const ListingEnd end = carryon(DeviceRoom); end != ListingEnd::Completed) {
                result_.end = end;
                return result_;
            }
        } while (i <= job_.last && roomleft());
        out_.formfeed();
        lines_ = 0;
        ++page_;
        if (i > job_.last) break;
    }
    if (!out_.good()) result_.end = ListingEnd::WriteFailed;
    else result_.end = devicetakes(0);
    return result_;
}

ListingEnd Listing::carryon(std::size_t room) {
    if (console_.keynow() == key::Escape) return ListingEnd::Cancelled;
    return devicetakes(room);
}

ListingEnd Listing::devicetakes(std::size_t room) {
    ClockReading since = console_.clock();  // when the device last took anything
    while (sink_.backlog() > room) {
        const double left = NotTakingSeconds - elapsed(since, console_.clock());
        const int ms = left > 0 ? static_cast<int>(left * 1000.0) + 1 : 0;
        switch (console_.waitoutput(sink_, ms)) {
            case Console::OutputWait::Taken:
                // A device that keeps taking a little never lets the wait
                // report input, so the keyboard is read here too.
                since = console_.clock();
                if (console_.keynow() == key::Escape) return ListingEnd::Cancelled;
                break;
            case Console::OutputWait::Input:
                if (console_.keynow() == key::Escape) return ListingEnd::Cancelled;
                break;  // any other key is dropped, as between records
            case Console::OutputWait::Idle:
                if (elapsed(since, console_.clock()) < NotTakingSeconds) break;
                if (!waitagain()) return ListingEnd::Cancelled;
                since = console_.clock();
                break;
        }
        if (!sink_.push()) return ListingEnd::WriteFailed;
    }
    return ListingEnd::Completed;
}

bool Listing::waitagain() {
    // The two rows are put back as they were once the user answered.
    const SavedBlock under{NoticeRow, 1, NoticeRow + 1, ScreenCols};
    std::string saved(under.bytes(), '\0');
    SCRSAVE(console_, under.top, under.left, under.bottom, under.right, saved);
    console_.printat(NoticeRow, 3, " The printer is not taking data. ");
    console_.printat(NoticeRow + 1, 3, " Press <ESC> to cancel the printout, any other key to wait again. ");
    const int k = console_.waitkey();
    SCRREST(console_, saved);
    return k != key::Escape;
}

ListingResult Listing::printcompactwords() { return listing(Layout::CompactWords); }
ListingResult Listing::printcompactmeanings() { return listing(Layout::CompactMeanings); }
ListingResult Listing::printcompactvalues() { return listing(Layout::CompactValues); }
ListingResult Listing::printmedium() { return listing(Layout::Medium); }
ListingResult Listing::printlong() { return listing(Layout::Long); }

ListingResult Listing::run() {
    switch (job_.format) {
        case PrintFormat::Compact:
            if (isvaluefield(job_.key)) return printcompactvalues();
            if (job_.key == RecordField::Meaning) return printcompactmeanings();
            return printcompactwords();  // words, and a special index on location
        case PrintFormat::Medium: return printmedium();
        case PrintFormat::Long: return printlong();
        case PrintFormat::None: break;
    }
    return {};
}

}  // namespace numerika
