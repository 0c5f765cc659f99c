#pragma once

#include "qt/platform/WindowFrame.h"

#include <QPointer>

class QWindow;

namespace lorvane::qt::platform {

// The frame as Qt reports it once the window is shown: on platforms where
// the program draws its own decorations, Qt knows them from the start.
class QtWindowFrame final : public WindowFrame {
    Q_OBJECT

public:
    void Follow(QWidget& window) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
};

}  // namespace lorvane::qt::platform
