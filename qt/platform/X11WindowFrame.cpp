#include "qt/platform/X11WindowFrame.h"

#include "qt/platform/XcbAtoms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace lorvane::qt::platform {

X11WindowFrame::X11WindowFrame()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Q_ASSERT(x11);
    m_connection = x11->connection();
    InternAtoms(m_connection, {{"_NET_FRAME_EXTENTS", &m_frameExtents},
                               {"_NET_REQUEST_FRAME_EXTENTS", &m_requestFrameExtents},
                               {"_NET_SUPPORTING_WM_CHECK", &m_supportingWmCheck},
                               {"_NET_SUPPORTED", &m_supported}});
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowFrame::~X11WindowFrame()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11WindowFrame::Follow(QWidget& window)
{
    if (m_widget) m_widget->removeEventFilter(this);
    m_widget = &window;
    m_window = static_cast<xcb_window_t>(window.winId());
    window.installEventFilter(this);
    const auto tree = OwnReply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_window), nullptr));
    if (!tree || !WindowManagerStatesFrames(tree->root)) {
        m_window = XCB_NONE;
        return;
    }
    RequestFrame(tree->root);
}

// A widget's show event comes after its native window exists and before it
// is mapped: the frame stated by then, or none, is the one it opens with.
bool X11WindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget || event->type() != QEvent::Show) return false;
    if (m_window == XCB_NONE)
        emit Stated({});
    else
        ReadFrame();
    return false;
}

// Without a window manager that follows the desktop conventions, or with one
// that does not state frames, nothing frames the window that the program can
// know of.
bool X11WindowFrame::WindowManagerStatesFrames(xcb_window_t root) const
{
    if (!WindowManagerCheckWindow(m_connection, root, m_supportingWmCheck)) return false;
    const auto supported = GetProperty(m_connection, root, m_supported, XCB_ATOM_ATOM, 1024);
    const auto atoms = Items(supported);
    return std::find(atoms.begin(), atoms.end(), m_frameExtents) != atoms.end();
}

// Asks the window manager to state the frame before it maps the window, so
// that the window opens at its size rather than being resized once shown.
void X11WindowFrame::RequestFrame(xcb_window_t root) const
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = m_window;
    request.type = m_requestFrameExtents;
    xcb_send_event(m_connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(m_connection);
}

void X11WindowFrame::ReadFrame()
{
    if (!m_widget) return;
    const auto reply = GetProperty(m_connection, m_window, m_frameExtents, XCB_ATOM_CARDINAL, 4);
    const auto extents = Items(reply);
    if (extents.size() != 4) return;
    // Left, right, top, bottom, in the screen's pixels.
    const qreal pixelRatio = m_widget->windowHandle()->devicePixelRatio();
    emit Stated(QMarginsF(extents[0], extents[2], extents[1], extents[3]) / pixelRatio);
}

bool X11WindowFrame::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_window == XCB_NONE || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->window == m_window && change->atom == m_frameExtents && change->state == XCB_PROPERTY_NEW_VALUE)
        ReadFrame();
    return false;
}

}  // namespace lorvane::qt::platform
