#pragma once

#include "qt/platform/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <xcb/xcb.h>

namespace lorvane::qt::platform {

// The frame as the window manager states it in the window's
// _NET_FRAME_EXTENTS, which it may set before or after it maps the window,
// and which is all zeros on desktops that draw no borders. Read on Qt's own
// connection, whose property events on the window come through here, and
// as the window is about to be shown: a window followed from the start of
// its building has its frame stated before it is mapped, and opens at its
// size.
class X11WindowFrame final : public WindowFrame, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    X11WindowFrame();
    ~X11WindowFrame() override;

    void Follow(QWidget& window) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    [[nodiscard]] bool WindowManagerStatesFrames(xcb_window_t root) const;
    void RequestFrame(xcb_window_t root) const;
    void ReadFrame();

    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_frameExtents = XCB_NONE, m_requestFrameExtents = XCB_NONE, m_supportingWmCheck = XCB_NONE,
               m_supported = XCB_NONE;
    QPointer<QWidget> m_widget;
    xcb_window_t m_window = XCB_NONE;
};

}  // namespace lorvane::qt::platform
