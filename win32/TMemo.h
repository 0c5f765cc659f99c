#pragma once

#include "win32/Component.h"
#include "window/ControlLayout.h"
#include "window/InputMethod.h"
#include "window/TextBoxText.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace lorvane {
class NarrowCodePage;
}

namespace lorvane::win32 {

// A multi-line, read-only text box (an EDIT control) that holds narrow text
// and shows it converted from the code page. Lines wrap at its right edge,
// it scrolls vertically and hides its selection while it has no focus.
class TMemo final : public Component {
public:
    // The box's background: the window's colour, or the tooltips' colour.
    enum class Background { Window = COLOR_WINDOW, Info = COLOR_INFOBK };

    TMemo(HWND parent, const window::ControlLayout& layout, const NarrowCodePage& codePage,
          Background background = Background::Window);

    [[nodiscard]] HWND Handle() const { return m_handle; }

    [[nodiscard]] const std::string& Text() const { return m_text.Value(); }

    // Sets the text under window::TextBoxText's rule: a new text raises
    // OnChange once before this returns.
    void SetText(std::string_view value);

    // The caret after the last character, nothing selected, the end in view.
    void CaretToEnd();

    // From the next text on, a line feed alone breaks the line as CR LF
    // does: an EDIT control shows it as no break at all, and the renderings
    // of a dump start each packet after one.
    void ShowLineFeedsAsBreaks() { m_lineFeedsAsBreaks = true; }

    // The colours the box paints in, given where it asks its parent for
    // them (WM_CTLCOLORSTATIC, as a read-only box does).
    [[nodiscard]] HBRUSH Colours(HDC dc) const;

    NotifyEvent OnChange;

    // The input method the box asks for while it has the focus.
    std::u16string_view ImeName = window::TextBoxInputMethod;

private:
    HWND m_handle;
    const NarrowCodePage& m_codePage;
    int m_background;
    bool m_lineFeedsAsBreaks = false;
    window::TextBoxText m_text;
};

}  // namespace lorvane::win32
