#pragma once

#include "win32/Component.h"
#include "win32/Window.h"
#include "window/ControlLayout.h"
#include "window/Layout.h"

#include <string>
#include <vector>

namespace lorvane::win32 {

// A page of a TPageControl, with its caption on its tab; its one control
// fills it.
class TTabSheet final : public ControlParent {
public:
    TTabSheet(HWND pageControl, const window::ControlLayout& layout);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A tab control whose tabs stand in one row along the top, each as wide as
// its caption, drawn as flat buttons, with no frame around the page area.
// Only the active page is shown; the user picks the other one.
class TPageControl final : public Component {
public:
    TPageControl(HWND parent, const window::ControlLayout& layout);
    ~TPageControl() override;

    [[nodiscard]] HWND Handle() const { return m_handle; }

    // The first page added is the active one.
    void AddPage(TTabSheet& page);

    // The room around each tab's caption follows the scale of the layout,
    // as the caption's font does.
    void SetScale(const window::Scale& scale);

    // Makes the pages fill the area below the row of tabs, after the
    // control's size or font has changed.
    void FitPages();

    // The user has picked another tab (TCN_SELCHANGE): its page is shown,
    // the other hidden, the focus moved from the box of the page left to
    // the box of the page shown, and OnChange raised.
    void Changed();

    // Ctrl+Tab (Ctrl+Shift+Tab backwards): as a click on the next tab.
    void SelectNextPage(bool backwards);

    // Whether `focus` is the row of tabs or in the page shown.
    [[nodiscard]] bool HoldsFocus(HWND focus) const;

    // `text` shows in a tool tip while the pointer rests on the page's tab.
    void SetPageToolTip(const TTabSheet& page, const std::wstring& text);

    NotifyEvent OnChange;

private:
    [[nodiscard]] std::size_t IndexOf(const TTabSheet& page) const;
    // Each tool of the tool tip covers its page's tab, wherever the tab is.
    void PlaceToolTips();

    HWND m_handle;
    std::vector<TTabSheet*> m_pages;
    std::size_t m_shown = 0;
    // Made at the first page given a tool tip, and destroyed with the
    // control; the pages that have one.
    HWND m_toolTip = nullptr;
    std::vector<std::size_t> m_pagesWithToolTips;
};

}  // namespace lorvane::win32
