#pragma once

#include <stdexcept>

namespace lorvane::win32 {

// A Windows function failed: what the program was doing, followed by the
// system's message for the thread's last error where it has one.
class SystemError : public std::runtime_error {
public:
    explicit SystemError(const char* doing);
};

}  // namespace lorvane::win32
