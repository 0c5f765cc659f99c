#include "win32/TPageControl.h"

#include "win32/Geometry.h"
#include "win32/SystemError.h"
#include "win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace lorvane::win32 {
namespace {

HWND CreateTabControl(HWND parent, const window::Bounds& bounds)
{
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
    if (!InitCommonControlsEx(&classes)) throw SystemError("Cannot load the tab control");
    return CreateChild(0, WC_TABCONTROLW, L"",
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | TCS_BUTTONS | TCS_FLATBUTTONS |
                           TCS_FOCUSONBUTTONDOWN | TCS_SINGLELINE,
                       parent, bounds);
}

// The tab control's own room around a caption, at the designed resolution.
constexpr int CaptionPaddingX = 6;
constexpr int CaptionPaddingY = 3;

HWND BoxOf(const TTabSheet& page) { return GetWindow(page.Handle(), GW_CHILD); }

// A tool tip that shows whenever the pointer rests on a tool, the window
// active or not. It has no owner: asked to put a window that owns a popup
// into the topmost band, Wine puts the popup there and leaves the window
// out, which would undo "Always On Top".
HWND CreateToolTip()
{
    const HWND toolTip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!toolTip) throw SystemError("Cannot create a tool tip");
    return toolTip;
}

// The tool of the page at `index`: its tab's rectangle in the tab control,
// which the tool tip watches the pointer in by subclassing it.
TOOLINFOW PageTool(HWND tabControl, std::size_t index)
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = tabControl;
    tool.uId = index;
    TabCtrl_GetItemRect(tabControl, static_cast<int>(index), &tool.rect);
    return tool;
}

}  // namespace

TTabSheet::TTabSheet(HWND pageControl, const window::ControlLayout& layout)
{
    // The caption is kept as the page's window text, where AddPage reads it back. No bounds are
    // given, so the page has no size until FitPages runs.
    Create({L"TTabSheet", GetSysColorBrush(COLOR_BTNFACE)}, 0, WideFromUtf8(layout.caption).c_str(),
           WS_CHILD | WS_CLIPCHILDREN, pageControl);
}

LRESULT TTabSheet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SIZE) return ControlParent::HandleMessage(message, wParam, lParam);
    if (HWND box = GetWindow(Handle(), GW_CHILD)) Place(box, {0, 0, LOWORD(lParam), HIWORD(lParam)});
    return 0;
}

TPageControl::TPageControl(HWND parent, const window::ControlLayout& layout)
    : m_handle(CreateTabControl(parent, layout.bounds))
{
    if (!m_handle) throw SystemError("Cannot create the page control");
}

TPageControl::~TPageControl()
{
    if (m_toolTip) DestroyWindow(m_toolTip);
}

void TPageControl::AddPage(TTabSheet& page)
{
    // One more than the length, for the terminating null: a caption of 5 characters needs a buffer
    // of 6.
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(page.Handle())) + 1, L'\0');
    GetWindowTextW(page.Handle(), caption.data(), static_cast<int>(caption.size()));
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = caption.data();
    if (TabCtrl_InsertItem(m_handle, static_cast<int>(m_pages.size()), &tab) < 0)
        throw SystemError("Cannot add a page");
    // Pages are created hidden; showing the first one matches m_shown, which starts at 0.
    if (m_pages.empty()) ShowWindow(page.Handle(), SW_SHOW);
    m_pages.push_back(&page);
}

void TPageControl::SetScale(const window::Scale& scale)
{
    TabCtrl_SetPadding(m_handle, scale(CaptionPaddingX), scale(CaptionPaddingY));
}

void TPageControl::FitPages()
{
    PlaceToolTips();
    RECT area;
    GetClientRect(m_handle, &area);
    TabCtrl_AdjustRect(m_handle, FALSE, &area);
    for (const TTabSheet* page : m_pages)
        Place(page->Handle(), {area.left, area.top, area.right - area.left, area.bottom - area.top});
}

void TPageControl::Changed()
{
    const int picked = TabCtrl_GetCurSel(m_handle);
    // -1 means no tab is selected. For the tab already shown, left and shown would be one page,
    // and the hide below would blank it.
    if (picked < 0 || static_cast<std::size_t>(picked) == m_shown) return;
    const TTabSheet& left = *m_pages[m_shown];
    const TTabSheet& shown = *m_pages[static_cast<std::size_t>(picked)];
    // Read before anything is hidden. The focus moves between the show and the hide, so it never
    // stays in a hidden page; if it was on the row of tabs, it remains there.
    const bool focusInLeft = IsChild(left.Handle(), GetFocus());
    ShowWindow(shown.Handle(), SW_SHOW);
    if (focusInLeft) SetFocus(BoxOf(shown));
    ShowWindow(left.Handle(), SW_HIDE);
    m_shown = static_cast<std::size_t>(picked);
    if (OnChange) OnChange(this);
}

void TPageControl::SelectNextPage(bool backwards)
{
    const std::size_t count = m_pages.size();
    // TabCtrl_SetCurSel sends no TCN_SELCHANGE, hence the direct call of Changed. Adding count - 1
    // steps back without going below zero: with 3 pages, 0 becomes 2. At least one page must have
    // been added.
    TabCtrl_SetCurSel(m_handle, static_cast<int>((m_shown + (backwards ? count - 1 : 1)) % count));
    Changed();
}

bool TPageControl::HoldsFocus(HWND focus) const
{
    return focus == m_handle || IsChild(m_pages[m_shown]->Handle(), focus);
}

void TPageControl::SetPageToolTip(const TTabSheet& page, const std::wstring& text)
{
    if (!m_toolTip) m_toolTip = CreateToolTip();
    const std::size_t index = IndexOf(page);
    TOOLINFOW tool = PageTool(m_handle, index);
    std::wstring shown = text;
    tool.lpszText = shown.data();
    if (!SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
        throw SystemError("Cannot add a tool tip");
    m_pagesWithToolTips.push_back(index);
}

std::size_t TPageControl::IndexOf(const TTabSheet& page) const
{
    return static_cast<std::size_t>(std::find(m_pages.begin(), m_pages.end(), &page) - m_pages.begin());
}

void TPageControl::PlaceToolTips()
{
    for (const std::size_t index : m_pagesWithToolTips) {
        const TOOLINFOW tool = PageTool(m_handle, index);
        SendMessageW(m_toolTip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace lorvane::win32
