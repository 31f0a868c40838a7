#include "platform/win32/win32_files.h"

#include "platform/append_file.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/scoped_win.h"

namespace tdm::win32 {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool WriteEverything(HANDLE file, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 20);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// The temporary file of a save: the target's name with this added.
constexpr wchar_t kTemporarySuffix[] = L".tmp";

bool IsLink(const std::wstring& path) {
    // Not followed: the attributes of the link itself.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The full path of an open file, every link on the way resolved ("\\?\C:\..."), or empty.
std::wstring FinalPathOf(HANDLE file) {
    // A drive letter where there is one, else the volume's GUID name (a volume mounted in a folder).
    for (const DWORD form : {DWORD{VOLUME_NAME_DOS}, DWORD{VOLUME_NAME_GUID}}) {
        std::wstring name(MAX_PATH, L'\0');
        DWORD length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), form);
        if (length >= name.size()) {  // too small: the answer is the size needed, with the terminator
            name.resize(length);
            length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), form);
        }
        if (length > 0 && length < name.size()) {
            name.resize(length);
            return name;
        }
    }
    return {};
}

// The file a save to `path` must replace: `path` itself, or the file a link at `path` leads to.
// Nothing when `path` is a link whose file cannot be named (a dangling or unreadable link):
// replacing the link by a plain file would leave the user's file behind with the old values.
std::optional<std::wstring> FileBehind(const std::wstring& path) {
    // No access asked, only the name: opens whatever another program holds, and folders too.
    FileHandle file(
        CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.valid()) {
        std::wstring final = FinalPathOf(file.get());
        if (!final.empty()) return final;
    }
    if (IsLink(path)) return std::nullopt;
    return path;  // a plain file, or none yet
}

bool AllDigits(std::wstring_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// Earlier versions named the temporary file after the process ("Quillfenster.sav.tmp1234"), so
// a save killed before its move left one behind for good. Removes those beside `path`: exactly
// its name, ".tmp" and digits; nothing else in the folder is touched. One still being written
// by a running old version is open without sharing and cannot be removed.
void RemoveStaleTemporaries(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    const std::wstring prefix = path.substr(folder.size()) + kTemporarySuffix;
    if (prefix.size() == std::size(kTemporarySuffix) - 1) return;  // no file name
    WIN32_FIND_DATAW found{};
    // The pattern also matches short 8.3 names: the long name is checked below.
    HANDLE search =
        FindFirstFileExW((folder + prefix + L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring_view name(found.cFileName);
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
        if (name.size() <= prefix.size()) continue;
        if (CompareStringOrdinal(name.data(), static_cast<int>(prefix.size()), prefix.data(),
                                 static_cast<int>(prefix.size()), TRUE) != CSTR_EQUAL) {
            continue;
        }
        if (!AllDigits(name.substr(prefix.size()))) continue;
        DeleteFileW((folder + std::wstring(name)).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

std::int64_t Win32FileSystem::FileLength(const std::string& path) {
    // Attributes only: a file we may not read still has a length.
    FileHandle file(CreateFileW(Widen(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return -1;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return -1;
    return size.QuadPart;
}

bool Win32FileSystem::CreateIfMissing(const std::string& path) {
    FileHandle file(CreateFileW(Widen(path).c_str(), FILE_APPEND_DATA, kShareAll, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && file.close();
}

std::optional<std::vector<std::uint8_t>> Win32FileSystem::ReadAll(const std::string& path) {
    FileHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr)) {
            return std::nullopt;
        }
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

bool Win32FileSystem::ReplaceWith(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring given = Widen(path);
    if (given.empty()) return false;
    RemoveStaleTemporaries(given);
    // A link is followed: the file it points to gets the new bytes and the link stays a link.
    const std::optional<std::wstring> target = FileBehind(given);
    if (!target) return false;
    // Beside the target, so the final move is a rename on the same volume. One name per target:
    // a save that was killed before its move leaves this file, and the next save reuses it.
    const std::wstring temporary = *target + kTemporarySuffix;
    bool written = false;
    {
        FileHandle file(
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) return false;
        written = WriteEverything(file.get(), bytes) && FlushFileBuffers(file.get()) != 0;
        written = file.close() && written;
    }
    if (written &&
        MoveFileExW(temporary.c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace tdm::win32

namespace tdm::win32 {

FileSystem::AppendResult Win32FileSystem::AppendWithin(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                                       std::int64_t limit) {
    // One open both measures and writes: a viewer may read along, nobody else may write. Write
    // access (not append only) lets a write cut short be cut back off.
    FileHandle file(CreateFileW(Widen(path).c_str(), FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.valid()) return {};
    struct Open final : OpenFile {
        HANDLE h;
        explicit Open(HANDLE handle) : h(handle) {}
        std::int64_t Length() override {
            LARGE_INTEGER size{};
            return GetFileSizeEx(h, &size) ? size.QuadPart : -1;
        }
        std::int64_t Write(std::span<const std::uint8_t> bytes) override {
            LARGE_INTEGER end{};
            if (!SetFilePointerEx(h, end, nullptr, FILE_END)) return 0;
            DWORD written = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
            if (!WriteFile(h, bytes.data(), chunk, &written, nullptr)) return 0;
            return written;
        }
        bool CutTo(std::int64_t length) override {
            LARGE_INTEGER at{};
            at.QuadPart = length;
            return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
        }
    } open(file.get());
    AppendResult r = AppendWhole(open, bytes, limit);
    r.written = file.close() && r.written;
    return r;
}

bool Win32FileSystem::Rename(const std::string& from, const std::string& to) {
    return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool Win32FileSystem::Remove(const std::string& path) {
    return DeleteFileW(Widen(path).c_str()) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace tdm::win32
