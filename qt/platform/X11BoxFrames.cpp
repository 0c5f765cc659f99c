/*
 * Watches the application for message boxes being shown and, under one window manager, replaces
 * their window type before they are mapped. The constructor interns the atoms that the later steps
 * need, then installs the filter on the application object, so that events bound for other objects
 * pass through it. The window manager's name is asked anew for each top-level box, so a change of
 * manager counts from the next box on.
 */
#include "qt/platform/X11BoxFrames.h"

#include "qt/platform/XcbAtoms.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>

#include <string_view>

namespace lorvane::qt::platform {

X11BoxFrames::X11BoxFrames()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Q_ASSERT(x11);
    m_connection = x11->connection();
    InternAtoms(m_connection, {{"_NET_WM_WINDOW_TYPE", &m_windowType},
                               {"_NET_WM_WINDOW_TYPE_MENU", &m_menuType},
                               {"_NET_WM_WINDOW_TYPE_DIALOG", &m_dialogType},
                               {"_NET_SUPPORTING_WM_CHECK", &m_supportingWmCheck},
                               {"_NET_WM_NAME", &m_wmName},
                               {"UTF8_STRING", &m_utf8String}});
    qGuiApp->installEventFilter(this);
}

// A widget's show event comes after its native window exists and before it is mapped.
bool X11BoxFrames::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show) return false;
    const auto* box = qobject_cast<const QMessageBox*>(watched);
    if (!box || !box->isWindow()) return false;
    const auto window = static_cast<xcb_window_t>(box->winId());
    if (!WindowManagerIsOpenbox(window)) return false;
    // The property lists types in order of preference: a window manager that does not know the
    // first falls back to the second.
    const xcb_atom_t types[] = {m_menuType, m_dialogType};
    // With format 32 the length counts 32-bit items, here 2, not bytes.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_windowType, XCB_ATOM_ATOM, 32,
                        std::size(types), types);
    return false;
}

// The running window manager names itself on its check window.
bool X11BoxFrames::WindowManagerIsOpenbox(xcb_window_t window) const
{
    // The tree is queried only for the root of the box's screen, where the check window is
    // announced.
    const auto tree = OwnReply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree) return false;
    const std::optional<xcb_window_t> check = WindowManagerCheckWindow(m_connection, tree->root, m_supportingWmCheck);
    if (!check) return false;
    const auto name = GetProperty(m_connection, *check, m_wmName, m_utf8String, 16);
    if (!name) return false;
    // Property values need not end in a null, so the length comes from the reply, which must
    // outlive this view.
    const std::string_view text(static_cast<const char*>(xcb_get_property_value(name.get())),
                                static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
    return text == "Openbox";
}

}  // namespace lorvane::qt::platform
