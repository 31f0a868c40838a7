#include "platform/sim/sim_files.h"

namespace tdm::sim {

bool SimFiles::FolderWritable(const std::string& path) const {
    for (const std::string& folder : readOnlyFolders)
        if (path.rfind(folder, 0) == 0) return false;
    return true;
}

std::int64_t SimFiles::FileLength(const std::string& path) {
    auto it = files.find(path);
    return it == files.end() ? -1 : static_cast<std::int64_t>(it->second.size());
}

bool SimFiles::CreateIfMissing(const std::string& path) {
    if (files.count(path)) return true;
    if (!FolderWritable(path)) return false;
    files[path] = {};
    return true;
}

std::optional<std::vector<std::uint8_t>> SimFiles::ReadAll(const std::string& path) {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool SimFiles::ReplaceWith(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary file needs the folder and the space; the replace needs a writable target.
    if (!FolderWritable(path) || diskFull || readOnlyFiles.count(path)) return false;
    files[path] = bytes;
    ++replaceCount;
    return true;
}

}  // namespace tdm::sim
