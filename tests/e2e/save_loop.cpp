// Saves the settings file over and over, alternating two whole records, until it is killed.
// The test kills it at random moments and checks the file is always one whole record.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/win32_files.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tdm_save_loop PATH\n");
        return 2;
    }
    const std::string path = argv[1];
    tdm::win32::Win32FileSystem files;
    std::vector<std::uint8_t> a(1024, 0xA5), b(1024, 0x5A);
    a[74] = 0;
    b[74] = 1;
    unsigned long saves = 0;
    for (;;) {
        if (!files.ReplaceWith(path, (saves % 2) ? b : a)) {
            std::fprintf(stderr, "save %lu failed\n", saves);
            return 1;
        }
        if (++saves == 1) {
            std::printf("saving\n");
            std::fflush(stdout);
        }
    }
}
