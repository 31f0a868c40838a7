#include "platform/append_file.h"

namespace tdm {

FileSystem::AppendResult AppendWhole(OpenFile& file, std::span<const std::uint8_t> bytes, std::int64_t limit) {
    const std::int64_t length = file.Length();
    if (length < 0) return {};
    if (length > 0 && length + static_cast<std::int64_t>(bytes.size()) > limit) return {false, length};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t wrote = file.Write(bytes.subspan(done));
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    if (done == bytes.size()) return {true, length + static_cast<std::int64_t>(done)};
    // Torn: what went out goes again, so the file ends where it did, with a whole line.
    file.CutTo(length);
    const std::int64_t now = file.Length();
    return {false, now < 0 ? length : now};
}

}  // namespace tdm
