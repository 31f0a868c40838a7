#include "platform/sim/sim_files.h"

namespace tdm::sim {

bool SimFiles::FolderWritable(const std::string& path) const {
    for (const std::string& folder : readOnlyFolders)
        if (path.rfind(folder, 0) == 0) return false;
    return true;
}

std::int64_t SimFiles::FileLength(const std::string& path) {
    ++opens[path];
    auto it = files.find(path);
    return it == files.end() ? -1 : static_cast<std::int64_t>(it->second.size());
}

bool SimFiles::CreateIfMissing(const std::string& path) {
    ++opens[path];
    if (files.count(path)) return true;
    if (!FolderWritable(path)) return false;
    files[path] = {};
    return true;
}

std::optional<std::vector<std::uint8_t>> SimFiles::ReadAll(const std::string& path) {
    ++opens[path];
    if (lockedFiles.count(path)) return std::nullopt;
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool SimFiles::ReplaceWith(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ++opens[path];
    // The temporary file needs the folder and the space; the replace needs a writable target.
    if (!FolderWritable(path) || diskFull || readOnlyFiles.count(path) || lockedFiles.count(path)) return false;
    files[path] = bytes;
    ++replaceCount;
    return true;
}

FileSystem::AppendResult SimFiles::AppendWithin(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                                std::int64_t limit) {
    ++opens[path];
    if (lockedFiles.count(path) || readOnlyFiles.count(path) || !FolderWritable(path)) return {};
    auto& file = files[path];
    const auto length = static_cast<std::int64_t>(file.size());
    if (length > 0 && length + static_cast<std::int64_t>(bytes.size()) > limit) return {false, length};
    if (diskFull && !bytes.empty()) return {false, length};
    file.insert(file.end(), bytes.begin(), bytes.end());
    return {true, static_cast<std::int64_t>(file.size())};
}

bool SimFiles::Rename(const std::string& from, const std::string& to) {
    auto it = files.find(from);
    if (it == files.end() || !FolderWritable(to) || lockedFiles.count(from) || lockedFiles.count(to) ||
        readOnlyFiles.count(to))
        return false;
    auto bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return true;
}

bool SimFiles::WriteNew(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ++opens[path];
    if (files.count(path) || !FolderWritable(path) || diskFull) return false;
    files[path] = bytes;
    return true;
}

std::vector<std::string> SimFiles::FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files) {
        if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) continue;
        const std::string name = path.substr(folder.size());
        if (name.find('\\') == std::string::npos) names.push_back(name);
    }
    return names;
}

bool SimFiles::Remove(const std::string& path) {
    ++opens[path];
    if (!files.count(path)) return true;
    if (lockedFiles.count(path) || readOnlyFiles.count(path) || !FolderWritable(path)) return false;
    files.erase(path);
    ++removeCount;
    return true;
}

}  // namespace tdm::sim
