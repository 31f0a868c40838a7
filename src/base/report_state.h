// What the stuck report keeps between passes: a count of the clicks sent, the spell without a
// click that the watch measures, and the points at fault of the last covered page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace tdm {

struct ReportState {
    // Every click sent: the one thing a pass adds for the watch.
    std::uint32_t clicksSent = 0;
    // The watch: the clicks it last saw, when the spell without a click began, and whether it
    // began (a Start ends it) and was reported.
    std::uint32_t clicksSeen = 0;
    std::int32_t since = 0;
    bool armed = false;
    bool reported = false;
    // The condition that last named points at fault ("Page covered", "Corner hidden") and those
    // points, from the game origin.
    std::string faultCondition;
    std::vector<Point> faultPoints;
    // The ring pictures this run wrote, oldest first: the ring keeps the ones written last, and
    // their names (the clock's) say nothing of that when the clock was set back.
    std::vector<std::string> picturesWritten;

    // A click was sent: all a pass costs the watch.
    void NoteClickSent() { ++clicksSent; }

    // A condition that names points at fault, marked on the report's picture while it shows.
    void NoteFault(std::string_view condition, std::vector<Point> points) {
        faultCondition = std::string(condition);
        faultPoints = std::move(points);
    }
};

}  // namespace tdm
