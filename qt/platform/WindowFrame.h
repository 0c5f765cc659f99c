#pragma once

#include <QMarginsF>
#include <QObject>

class QWidget;

namespace lorvane::qt::platform {

// The frame that the desktop draws around a top-level window: title bar and
// borders, as the desktop itself states them.
class WindowFrame : public QObject {
    Q_OBJECT

public:
    // Follows the frame of the top-level `window`, one window at a time,
    // from before it is first shown on. Stated follows as the window is
    // shown or once the desktop has framed it.
    virtual void Follow(QWidget& window) = 0;

signals:
    // The frame's measures in the window's device-independent pixels: all
    // zero when nothing frames the window. Raised again when they change.
    void Stated(QMarginsF frame);
};

}  // namespace lorvane::qt::platform
