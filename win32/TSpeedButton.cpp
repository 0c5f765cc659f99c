/*
 * Turns mouse messages into a flat button's hover, press and click. m_hot and m_down decide which
 * edge Paint draws and change only through ShowState, while m_tracking lasts from the press until
 * the capture ends. TrackingEnded closes a press both after a release and when the capture is lost
 * or cancelled, and only a release over the button goes on to Click.
 */
#include "win32/TSpeedButton.h"

#include "win32/Geometry.h"
#include "win32/WideText.h"

#include <windowsx.h>

#include <string>

namespace lorvane::win32 {

TSpeedButton::TSpeedButton(HWND parent, const window::ControlLayout& layout)
{
    Create({L"TSpeedButton", GetSysColorBrush(COLOR_BTNFACE)}, 0, WideFromUtf8(layout.caption).c_str(),
           WS_CHILD | WS_VISIBLE, parent, ToRect(layout.bounds));
}

void TSpeedButton::Click()
{
    if (OnClick) OnClick(this);
}

LRESULT TSpeedButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The signed macros matter during capture: a pointer one pixel left of the button has x = -1,
    // which LOWORD would read as 65535.
    const POINT pointer{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_MOUSEMOVE:
        PointerMoved(pointer);
        return 0;
    case WM_MOUSELEAVE:
        PointerLeft();
        return 0;
    case WM_LBUTTONDOWN:
        Pressed();
        return 0;
    case WM_LBUTTONUP:
        Released(pointer);
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        TrackingEnded();
        return 0;
    case WM_SETFONT:
        // The font remains its sender's: the button only keeps the handle and does not delete it.
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    default:
        return Window::HandleMessage(message, wParam, lParam);
    }
}

void TSpeedButton::Paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(Handle(), &paint);
    RECT area;
    GetClientRect(Handle(), &area);
    RECT caption = area;
    // Tested before m_hot, since both are set while the button is held down under the pointer.
    if (m_down) {
        DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
        OffsetRect(&caption, 1, 1);
    } else if (m_hot) {
        DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    // Cut to the count of characters copied, which leaves out the terminating null.
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    const HGDIOBJ previous = SelectObject(dc, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_HIDEPREFIX);
    SelectObject(dc, previous);
    EndPaint(Handle(), &paint);
}

// While the left button is held, the pointer is followed outside the button
// too: the button is drawn up there, and down again when it comes back.
void TSpeedButton::PointerMoved(POINT pointer)
{
    const bool inside = Contains(pointer);
    // A TME_LEAVE request serves for one WM_MOUSELEAVE, so it is made anew at each entry; without
    // it the raised edge would stay after the pointer had gone.
    if (inside && !m_hot) {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&leave);
    }
    ShowState(inside, m_tracking && inside);
}

void TSpeedButton::PointerLeft() { ShowState(false, m_down); }

void TSpeedButton::Pressed()
{
    SetCapture(Handle());
    m_tracking = true;
    ShowState(m_hot, true);
}

// Drawn released before the click runs, which may open a box and wait.
void TSpeedButton::Released(POINT pointer)
{
    // A release without a press that began here, or after the capture was lost, is no click.
    if (!m_tracking) return;
    const bool clicked = Contains(pointer);
    // Sends WM_CAPTURECHANGED before it returns, so TrackingEnded has already cleared the pressed
    // state when UpdateWindow paints.
    ReleaseCapture();
    UpdateWindow(Handle());
    if (clicked) Click();
}

void TSpeedButton::TrackingEnded()
{
    m_tracking = false;
    ShowState(m_hot, false);
}

void TSpeedButton::ShowState(bool hot, bool down)
{
    // Mouse moves that change nothing cause no repaint.
    if (hot == m_hot && down == m_down) return;
    m_hot = hot;
    m_down = down;
    InvalidateRect(Handle(), nullptr, TRUE);
}

bool TSpeedButton::Contains(POINT pointer) const
{
    RECT area;
    GetClientRect(Handle(), &area);
    // PtInRect leaves out the right and bottom edges: in a client area 20 wide, x = 19 is inside
    // and x = 20 is not.
    return PtInRect(&area, pointer) != FALSE;
}

}  // namespace lorvane::win32
