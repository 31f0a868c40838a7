// Files through the wide Win32 API: paths arrive in UTF-8.
#pragma once

#include "platform/platform.h"

namespace tdm::win32 {

class Win32FileSystem final : public FileSystem {
public:
    std::int64_t FileLength(const std::string& path) override;
    bool CreateIfMissing(const std::string& path) override;
    std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) override;
    bool ReplaceWith(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    AppendResult AppendWithin(const std::string& path, const std::vector<std::uint8_t>& bytes,
                              std::int64_t limit) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
};

}  // namespace tdm::win32
