#include "paint_bench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "clock_us.h"

namespace {

// This thread's CPU time in microseconds (10 to 16 ms steps: a run of many repaints evens them out).
double ThreadCpuUs() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const auto us = [](const FILETIME& t) {
        return static_cast<double>(static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10.0;
    };
    return us(kernel) + us(user);
}

}  // namespace

void RunPaintBench(const std::string& kind, int count, const std::function<void(const practice::Frame&)>& repaint) {
    practice::Game board(practice::ParseScenario("start level\nlevel 4\nscripts-to-win 10000"));
    const practice::Game win(practice::ParseScenario("start win\nlevel 4"));
    const auto tiles = practice::layout::TilePoints(4);
    repaint(board.CurrentFrame());
    std::vector<double> wall;
    const double cpuStart = ThreadCpuUs();
    for (int i = 0; i < count; ++i) {
        const long long start = ClockMicroseconds();
        if (kind == "tile") {
            const practice::Point t = tiles[static_cast<std::size_t>(i) % tiles.size()];
            board.Click(t.x, t.y, 0);
            repaint(board.CurrentFrame());
        } else {
            repaint(i % 2 ? board.CurrentFrame() : win.CurrentFrame());
        }
        wall.push_back(static_cast<double>(ClockMicroseconds() - start));
    }
    const double cpu = ThreadCpuUs() - cpuStart;
    std::sort(wall.begin(), wall.end());
    std::printf("paint.kind=%s\npaint.count=%d\n", kind.c_str(), count);
    if (count > 0)
        std::printf("paint.wall_us_median=%.0f\npaint.wall_us_p90=%.0f\npaint.cpu_us_mean=%.0f\n",
                    wall[wall.size() / 2], wall[wall.size() * 9 / 10], cpu / count);
    std::fflush(stdout);
}
