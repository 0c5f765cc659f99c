#pragma once

#include <QObject>

#include <xcb/xcb.h>

namespace lorvane::qt::platform {

// Gives every message box of the program a dialog's title bar with a close
// button alone. Qt asks for no minimise and maximise buttons on a box in its
// Motif hints, which most window managers follow; openbox keeps both on any
// dialog, whatever those hints say, and leaves them off only for torn-off
// menus and toolbars. So under openbox each box is declared a torn-off menu
// first and a dialog second, between the creation of its native window and
// its mapping; other window managers keep seeing a plain dialog.
class X11BoxFrames final : public QObject {
    Q_OBJECT

public:
    X11BoxFrames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool WindowManagerIsOpenbox(xcb_window_t window) const;

    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_windowType = XCB_NONE, m_menuType = XCB_NONE, m_dialogType = XCB_NONE,
               m_supportingWmCheck = XCB_NONE, m_wmName = XCB_NONE, m_utf8String = XCB_NONE;
};

}  // namespace lorvane::qt::platform
