#include "platform/console.hpp"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <utility>
#endif

namespace astravex {

#ifdef _WIN32
void connect_standard_output() {
    bool asked = false;
    bool console = false;
    for (const auto& [which, stream] :
         {std::pair{STD_OUTPUT_HANDLE, stdout}, std::pair{STD_ERROR_HANDLE, stderr}}) {
        const HANDLE handle = GetStdHandle(which);
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) continue;  // a pipe or a file
        if (!asked) {
            asked = true;
            console = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
            // The game's lines are UTF-8.
            if (console) SetConsoleOutputCP(CP_UTF8);
        }
        // Should even that fail, the stream stays closed and its writes are dropped.
        std::freopen(console ? "CONOUT$" : "NUL", "w", stream);
    }
}
#else
void connect_standard_output() {}
#endif

}  // namespace astravex
