// The printout writer: page headers, page breaks and the five listings
// (compact words, meanings and values; medium; long). One Listing prints
// one listing of a PrintJob from a ListingSource to an OutputSink.
#pragma once

#include <string>

#include "platform/Console.h"
#include "platform/OutputSink.h"
#include "print/ListingSource.h"
#include "print/PrintJob.h"
#include "print/PrintOutput.h"

namespace numerika {

enum class ListingEnd {
    Completed,    // every record from first to last, the last form feed
    Cancelled,    // Escape typed: the output stops after the current record
    ReadFailed,   // a damaged index, data or comment file (status says which)
    WriteFailed,  // the output device or disk file lost bytes
};

struct ListingResult {
    ListingEnd end = ListingEnd::Completed;
    FileStatus status = FileStatus::Ok;
    int records = 0;  // records written
    int pages = 0;    // pages begun
};

class Listing {
public:
    // The console, job, source and sink outlive the listing. indexnumber is
    // the open index (10 for a special index).
    Listing(Console& console, const PrintJob& job, int indexnumber, ListingSource& source, OutputSink& sink);

    // Writes the page header; returns the number of lines (4, or 5 with a
    // title) and shows the page number on the screen at row 22.
    int printpageheader();

    ListingResult printcompactwords();
    ListingResult printcompactmeanings();
    ListingResult printcompactvalues();
    ListingResult printmedium();
    ListingResult printlong();

    // The listing that format and key choose; no format prints nothing and
    // returns Completed with no pages.
    ListingResult run();

private:
    enum class Layout { CompactWords, CompactMeanings, CompactValues, Medium, Long };

    ListingResult listing(Layout layout);
    // The record's lines. mediumlines is false (with result_ set) when a
    // comment line could not be read.
    void compactline(const WordRecord& r, bool meaningfirst);
    void compactvalue(const WordRecord& r);
    bool mediumlines(const WordRecord& r, bool withcomments);
    void line(std::string_view text);
    // Between records: Escape cancels; a device holding back more than
    // room bytes is waited for (room 0 at the end: until it took all).
    ListingEnd carryon(std::size_t room);
    ListingEnd devicetakes(std::size_t room);
    // "The printer is not taking data.": false when Escape answers it.
    bool waitagain();

    Console& console_;
    const PrintJob job_;  // a copy, so a listing never outlives the job it prints
    int indexnumber_;
    ListingSource& source_;
    OutputSink& sink_;
    PrintOutput out_;
    // Listing state, reset by each listing; none of it at a page break.
    int page_ = 1;
    int lines_ = 0;
    int group_ = 0;    // value of the current value group
    int counter_ = 0;  // compact word/meaning records since the last gap
    ListingResult result_;
};

}  // namespace numerika
