// The files of the page pictures: a new picture never replaces a file, and the ring of the last
// ten looks at the folder's names and deletes by name.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "platform/win32/utf8.h"
#include "platform/win32/win32_files.h"

namespace tdm::win32 {

bool Win32FileSystem::WriteNew(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring wide = Widen(path);
    if (wide.empty()) return false;
    bool written = false;
    {
        // CREATE_NEW: the system refuses a name that is taken, in the same step as the creation.
        FileHandle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) return false;
        written = true;
        std::size_t done = 0;
        while (written && done < bytes.size()) {
            const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 20);
            DWORD wrote = 0;
            written = WriteFile(file.get(), bytes.data() + done, static_cast<DWORD>(chunk), &wrote, nullptr) && wrote > 0;
            done += wrote;
        }
        written = file.close() && written;
    }
    if (!written) DeleteFileW(wide.c_str());  // the file this call made, never another
    return written;
}

std::vector<std::string> Win32FileSystem::FileNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = Widen(folder) + L"*";
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(Narrow(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace tdm::win32
