#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace lorvane::win32 {

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};

// A font of the program's own, deleted with its owner; the controls that
// show it must be given another one, or be gone, by then.
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

}  // namespace lorvane::win32
