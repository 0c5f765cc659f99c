#include "win32/Clipboard.h"

#include "window/ClipboardText.h"

#include <string_view>

namespace lorvane::win32 {
namespace {

// The clipboard, open from construction to destruction.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner)
    {
        if (!OpenClipboard(owner)) throw window::ClipboardError();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() { CloseClipboard(); }
};

// A global memory block, locked from construction to destruction.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL global) : m_global(global), m_data(GlobalLock(global)) {}
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    ~LockedGlobal()
    {
        if (m_data) GlobalUnlock(m_global);
    }

    // The block's bytes; none when it could not be locked.
    [[nodiscard]] std::string_view Bytes() const
    {
        return m_data ? std::string_view(static_cast<const char*>(m_data), GlobalSize(m_global)) : std::string_view();
    }

private:
    HGLOBAL m_global;
    void* m_data;
};

}  // namespace

std::string TakeClipboardText(HWND owner, std::size_t limit)
{
    const OpenedClipboard clipboard(owner);
    const HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return std::string();
    const LockedGlobal text(data);
    return std::string(text.Bytes().substr(0, limit));
}

}  // namespace lorvane::win32
