/*
 * Filters the application's events and rewrites a message box's window type at each show, then
 * lets the event go on.
 */
#include "ui/platform/X11BoxFrames.h"

#include "ui/platform/XcbAtoms.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>

X11BoxFrames::X11BoxFrames()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Q_ASSERT(x11);
    m_connection = x11->connection();
    InternAtoms(m_connection, {{"_NET_WM_WINDOW_TYPE", &m_windowType},
                               {"_NET_WM_WINDOW_TYPE_MENU", &m_menuType},
                               {"_NET_WM_WINDOW_TYPE_DIALOG", &m_dialogType}});
    qGuiApp->installEventFilter(this);
}

// A widget's show event comes after its native window exists and before it is mapped.
bool X11BoxFrames::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show) return false;
    const auto* box = qobject_cast<const QMessageBox*>(watched);
    if (!box || !box->isWindow()) return false;
    // Listed in order of preference: a window manager that does not know the menu type falls back
    // to the dialog type.
    const xcb_atom_t types[] = {m_menuType, m_dialogType};
    // Sent on Qt's own connection, so it reaches the server ahead of Qt's later request to map the
    // window.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(box->winId()), m_windowType,
                        XCB_ATOM_ATOM, 32, std::size(types), types);
    return false;
}
