// An in-memory file system with the failures a user's disk can show.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/platform.h"

namespace tdm::sim {

class SimFiles final : public FileSystem {
public:
    std::int64_t FileLength(const std::string& path) override;
    bool CreateIfMissing(const std::string& path) override;
    std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) override;
    bool ReplaceWith(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    AppendResult AppendWithin(const std::string& path, const std::vector<std::uint8_t>& bytes,
                              std::int64_t limit) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;

    std::map<std::string, std::vector<std::uint8_t>> files;
    std::set<std::string> readOnlyFiles;    // like the read-only attribute
    std::set<std::string> readOnlyFolders;  // folder prefixes (ending in the separator) without write access
    std::set<std::string> lockedFiles;      // held open by another program without sharing
    bool diskFull = false;                  // every write of data fails
    int replaceCount = 0;
    std::map<std::string, int> opens;  // every open of a file's content (length, read, write), by path

private:
    bool FolderWritable(const std::string& path) const;
};

}  // namespace tdm::sim
