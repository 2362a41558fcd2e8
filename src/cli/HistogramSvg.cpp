// The SVG histogram.
#include "cli/HistogramSvg.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace numerika::cli {

namespace {

// Draws a census as one SVG text: the bands are fetched and the tallest count found first, because
// bars and axis ticks are both scaled against it. The bars then go into a pugixml tree from left
// to right, followed by the axes, and the tree is written to a string at the end. All drawing uses
// the plot box set by these constants, 690 wide and 330 high, with y growing downwards, so a bar
// of height h starts at Bottom - h.
constexpr double Width = 800, Height = 480;
constexpr double Left = 80, Right = 770, Top = 70, Bottom = 400;

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Returns the new node so that a caller can add attributes of its own, as the title does for its
// font size and the y label for its rotation.
pugi::xml_node text(pugi::xml_node parent, double x, double y, const std::string& content, const char* anchor,
                    const char* cls) {
    pugi::xml_node t = parent.append_child("text");
    t.append_attribute("x") = number(x).c_str();
    t.append_attribute("y") = number(y).c_str();
    t.append_attribute("text-anchor") = anchor;
    t.append_attribute("class") = cls;
    t.text().set(content.c_str());
    return t;
}

void line(pugi::xml_node parent, double x1, double y1, double x2, double y2) {
    pugi::xml_node l = parent.append_child("line");
    l.append_attribute("x1") = number(x1).c_str();
    l.append_attribute("y1") = number(y1).c_str();
    l.append_attribute("x2") = number(x2).c_str();
    l.append_attribute("y2") = number(y2).c_str();
    l.append_attribute("stroke") = "#333333";
}

// pugixml may hand over the document in several pieces, so each write appends.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string histogramsvg(const ValueCensus& census, const HistogramPicture& picture) {
    const std::vector<ValueBand> bands = census.bands(picture.mostbands);
    const bool log = needslogscale(bands);
    // Starting at 1 keeps the maximum above zero when there are no bands or all are empty, and
    // gives the log axis its tick at 1.
    std::int64_t most = 1;
    for (const ValueBand& b : bands) most = std::max(most, b.count);
    // The height of a count in whole pixels of the plot.
    const auto scaled = [&](std::int64_t count) {
        // Bars and ticks share this scaling, so the tick for the highest count lies level with the
        // top of the tallest bar.
        return static_cast<double>(bandheight(count, most, static_cast<int>(Bottom - Top), log));
    };

    pugi::xml_document doc;
    pugi::xml_node svg = doc.append_child("svg");
    svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    svg.append_attribute("version") = "1.1";
    svg.append_attribute("width") = number(Width).c_str();
    svg.append_attribute("height") = number(Height).c_str();
    svg.append_attribute("viewBox") = ("0 0 " + number(Width) + " " + number(Height)).c_str();
    svg.append_attribute("font-family") = "sans-serif";
    svg.append_attribute("font-size") = "12";
    // SVG paints in document order, so the background has to be the first shape or it would cover
    // the others.
    pugi::xml_node background = svg.append_child("rect");
    background.append_attribute("width") = "100%";
    background.append_attribute("height") = "100%";
    background.append_attribute("fill") = "#ffffff";
    text(svg, Width / 2, 30, picture.title, "middle", "title").append_attribute("font-size") = "16";

    // 40 bands give bars 690 / 40 = 17.25 wide; without bands the division is skipped.
    const double barwidth = bands.empty() ? 0 : (Right - Left) / static_cast<double>(bands.size());
    std::string label;  // what the marked value is: its count of words
    if (picture.marked) {
        // This counts the marked value alone, while the bar counts its whole band, so the two
        // numbers can differ.
        const std::int64_t n = census.count(*picture.marked);
        label = std::to_string(*picture.marked) + ": " + std::to_string(n) + (n == 1 ? " word" : " words");
    }
    bool markdrawn = false;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const ValueBand& b = bands[i];
        const bool marked = picture.marked && *picture.marked >= b.from && *picture.marked <= b.to;
        const double x = Left + barwidth * static_cast<double>(i), h = scaled(b.count);
        // An empty band gets no bar, but if it is marked its line and label are still drawn below.
        if (b.count > 0) {
            pugi::xml_node r = svg.append_child("rect");
            r.append_attribute("class") = marked ? "bar marked" : "bar";
            r.append_attribute("x") = number(x + 0.5).c_str();
            r.append_attribute("y") = number(Bottom - h).c_str();
            // Half a unit is left free on each side of a bar; the minimum of 0.5 keeps bars
            // visible once a band is narrower than 1.5.
            r.append_attribute("width") = number(std::max(barwidth - 1, 0.5)).c_str();
            r.append_attribute("height") = number(h).c_str();
            r.append_attribute("fill") = marked ? "#c0392b" : "#4a78b5";
            const std::string range = b.from == b.to ? std::to_string(b.from)
                                                     : std::to_string(b.from) + "-" + std::to_string(b.to);
            r.append_child("title").text().set((range + ": " + std::to_string(b.count)).c_str());
        }
        if (marked) {
            markdrawn = true;
            const double cx = x + barwidth / 2;
            // The line starts 4 above the bar and ends just under the label: for a bar 330 high it
            // runs from y 66 to 62.
            line(svg, cx, Bottom - h - 4, cx, Top - 8);
            text(svg, cx, Top - 12, label, "middle", "marked-label");
        }
    }
    // A value beyond the bands has no band to mark; it is named all the same.
    if (picture.marked && !markdrawn) text(svg, Right, Top - 12, label + ", outside the values shown", "end", "marked-label");
    // Axes, their labels and ticks.
    line(svg, Left, Bottom, Right, Bottom);
    line(svg, Left, Bottom, Left, Top);
    text(svg, (Left + Right) / 2, Bottom + 40, picture.xlabel, "middle", "axis-label");
    pugi::xml_node ylabel = text(svg, 20, (Top + Bottom) / 2, log ? "words per band (log scale)" : "words per band",
                                 "middle", "axis-label");
    // The rotation centre is the text's own anchor point, 20 and 235, so the label turns in place.
    ylabel.append_attribute("transform") = ("rotate(-90 20 " + number((Top + Bottom) / 2) + ")").c_str();
    std::vector<std::int64_t> ticks;
    if (log) {
        // A log axis has no zero, so its ticks are the powers of ten up to the highest count: 2500
        // gives 1, 10, 100 and 1000.
        for (std::int64_t t = 1; t <= most; t *= 10) ticks.push_back(t);
    } else {
        ticks = {0, most / 2, most};
    }
    // Small counts repeat a tick: a highest count of 1 gives 0, 0, 1, which becomes 0, 1. The list
    // is ascending, so equal ticks are neighbours, as unique needs.
    ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
    for (const std::int64_t t : ticks) {
        const double y = Bottom - (t == 0 ? 0 : scaled(t));
        line(svg, Left - 4, y, Left, y);
        text(svg, Left - 6, y + 4, std::to_string(t), "end", "tick");
    }
    // Rounding up keeps the labels to eight at most: 40 bands label every 5th, 41 every 6th.
    const std::size_t every = std::max<std::size_t>(1, (bands.size() + 7) / 8);
    for (std::size_t i = 0; i < bands.size(); i += every) {
        const double x = Left + barwidth * static_cast<double>(i);
        line(svg, x, Bottom, x, Bottom + 4);
        text(svg, x, Bottom + 18, std::to_string(bands[i].from), "middle", "tick");
    }
    StringWriter w;
    // The declaration is put in front by hand, so pugixml is told not to write one as well.
    doc.save(w, "  ", pugi::format_default | pugi::format_no_declaration);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + w.out;
}

}  // namespace numerika::cli
