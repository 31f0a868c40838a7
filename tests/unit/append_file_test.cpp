// The log's append on a disk that fills up: a line torn by a full disk is cut back off, so the
// file keeps exactly what it held; a whole line goes in whole, in as many writes as it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/append_file.h"

namespace tdm {
namespace {

// A file on a disk with `room` bytes free, whose writes take at most `chunk` bytes at a time.
struct DiskFile final : OpenFile {
    std::vector<std::uint8_t> bytes;
    std::int64_t room = 0;
    std::int64_t chunk = 1 << 20;
    bool cuttable = true;
    std::int64_t Length() override { return static_cast<std::int64_t>(bytes.size()); }
    std::int64_t Write(std::span<const std::uint8_t> data) override {
        const std::int64_t n = std::min({static_cast<std::int64_t>(data.size()), room, chunk});
        bytes.insert(bytes.end(), data.begin(), data.begin() + n);
        room -= n;
        return n;
    }
    bool CutTo(std::int64_t length) override {
        if (!cuttable) return false;
        room += static_cast<std::int64_t>(bytes.size()) - length;
        bytes.resize(static_cast<std::size_t>(length));
        return true;
    }
};

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(AppendWhole, ATornLineIsCutBackAndAWholeOneGoesIn) {
    const std::string before = "2026-12-13 03:14:07 Level won\r\n";
    const std::string line = "2026-12-13 03:14:09 Dialog answered: Okay\r\n";
    struct Case {
        const char* name;
        std::int64_t room, chunk, limit;
        bool cuttable;
        bool written;
        std::string after;
    };
    const Case cases[] = {
        {"room enough", 1000, 1 << 20, 1 << 20, true, true, before + line},
        {"room enough, written a few bytes at a time", 1000, 7, 1 << 20, true, true, before + line},
        {"the disk fills half-way through the line", 10, 1 << 20, 1 << 20, true, false, before},
        {"... in the second of several writes", 12, 7, 1 << 20, true, false, before},
        {"no room at all", 0, 1 << 20, 1 << 20, true, false, before},
        {"past the limit: nothing written", 1000, 1 << 20, 40, true, false, before},
        {"the cut refused: the length found is told", 10, 1 << 20, 1 << 20, false, false, before + line.substr(0, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiskFile file;
        file.bytes = Bytes(before);
        file.room = c.room;
        file.chunk = c.chunk;
        file.cuttable = c.cuttable;
        const std::vector<std::uint8_t> bytes = Bytes(line);
        const FileSystem::AppendResult r = AppendWhole(file, bytes, c.limit);
        EXPECT_EQ(r.written, c.written);
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), c.after);
        EXPECT_EQ(r.length, static_cast<std::int64_t>(c.after.size()));
    }
    // An empty file takes a line longer than the limit: a log must be able to start.
    DiskFile empty;
    empty.room = 1000;
    const std::vector<std::uint8_t> bytes = Bytes(line);
    EXPECT_TRUE(AppendWhole(empty, bytes, 10).written);
}

}  // namespace
}  // namespace tdm
