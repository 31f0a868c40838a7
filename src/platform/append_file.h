// An append to an open file that leaves the file whole: a write cut short (a full disk) is cut
// back to where the file ended, so the log never ends in a torn line and the next line is not
// glued to one. The steps on the open file come from the caller (the Win32 file system).
#pragma once

#include <cstdint>
#include <span>

#include "platform/platform.h"

namespace tdm {

class OpenFile {
public:
    virtual ~OpenFile() = default;
    // The length in bytes; -1 when it cannot be read.
    virtual std::int64_t Length() = 0;
    // Writes at the end, as much as it can: the bytes written (fewer when the disk is full).
    virtual std::int64_t Write(std::span<const std::uint8_t> bytes) = 0;
    // Cuts the file to `length` bytes. False when it cannot.
    virtual bool CutTo(std::int64_t length) = 0;
};

// Appends `bytes` unless the file already holds bytes and they would take it past `limit`.
FileSystem::AppendResult AppendWhole(OpenFile& file, std::span<const std::uint8_t> bytes, std::int64_t limit);

}  // namespace tdm
