/*
 * Paints a bar's lowered edge on WM_PAINT and leaves other messages to ControlParent, which sends
 * its controls' notifications on to the top-level window.
 */
#include "win32/TPanel.h"

#include "win32/Geometry.h"

namespace lorvane::win32 {

TPanel::TPanel(HWND parent, const window::ControlLayout& layout)
{
    Create({L"TPanel", GetSysColorBrush(COLOR_BTNFACE)}, 0, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent,
           ToRect(layout.bounds));
}

LRESULT TPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT) return ControlParent::HandleMessage(message, wParam, lParam);
    Paint();
    return 0;
}

void TPanel::Paint()
{
    PAINTSTRUCT paint;
    // BeginPaint also has the background erased with the class brush, so only the edge remains to
    // draw.
    const HDC dc = BeginPaint(Handle(), &paint);
    RECT edge;
    GetClientRect(Handle(), &edge);
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    EndPaint(Handle(), &paint);
}

}  // namespace lorvane::win32
