#include "win32/TMemo.h"

#include "core/NarrowCodePage.h"
#include "win32/Geometry.h"
#include "win32/SystemError.h"

namespace lorvane::win32 {
namespace {

// `text` with each line feed that no carriage return comes before made
// CR LF.
std::u16string WithCrLfBreaks(std::u16string_view text)
{
    std::u16string broken;
    broken.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) broken += u'\r';
        broken += text[i];
    }
    return broken;
}

}  // namespace

TMemo::TMemo(HWND parent, const window::ControlLayout& layout, const NarrowCodePage& codePage, Background background)
    : m_handle(CreateChild(WS_EX_CLIENTEDGE, L"EDIT", L"",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_LEFT,
                           parent, layout.bounds)),
      m_codePage(codePage), m_background(static_cast<int>(background))
{
    if (!m_handle) throw SystemError("Cannot create a text box");
}

void TMemo::SetText(std::string_view value)
{
    if (!m_text.Set(value)) return;
    std::u16string shown = m_codePage.ToWide(m_text.Value());
    if (m_lineFeedsAsBreaks) shown = WithCrLfBreaks(shown);
    if (!SetWindowTextW(m_handle, reinterpret_cast<const wchar_t*>(shown.c_str())))
        throw SystemError("Cannot show a text box's text");
    if (OnChange) OnChange(this);
}

void TMemo::CaretToEnd()
{
    // Counted in UTF-16 units as shown, not in stored bytes: a two-byte character shown as one
    // unit counts once.
    const window::Selection caret = window::CaretToEnd(static_cast<std::size_t>(GetWindowTextLengthW(m_handle)));
    SendMessageW(m_handle, EM_SETSEL, caret.start, caret.end);
    SendMessageW(m_handle, EM_SCROLLCARET, 0, 0);
}

HBRUSH TMemo::Colours(HDC dc) const
{
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(m_background));
    // This brush belongs to the system, so the caller must not delete it.
    return GetSysColorBrush(m_background);
}

}  // namespace lorvane::win32
