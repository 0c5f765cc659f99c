#pragma once

#include "ui/platform/Clipboard.h"

#include <QClipboard>

#include <chrono>
#include <functional>

// The clipboard through Qt alone: the whole of it on platforms other than
// X11, and the change notices and this process's own copies there.
class QtClipboard : public Clipboard {
    Q_OBJECT

public:
    // How the desktop hands the clipboard to this program.
    struct Delivery {
        // Whether the clipboard is withheld now. A Wayland compositor tells a
        // window that loses the focus that the clipboard holds nothing, and
        // KWin takes the clipboard away from X programs while a Wayland
        // window is active: such a change to nothing is no new copy. Unset
        // where the clipboard is never withheld.
        std::function<bool()> withheld{};
        // KWin hands the clipboard to an X window (through XWayland) only
        // some time after activating it; zero where it is there at once.
        std::chrono::milliseconds handOverDelay{0};
    };

    QtClipboard();

    void SetDelivery(const Delivery& delivery) { m_delivery = delivery; }

    [[nodiscard]] QString ReadText(std::size_t limit) override;
    void AwaitHandOver() override;

private:
    void QtClipboardChanged(QClipboard::Mode mode);

    Delivery m_delivery;
    std::chrono::steady_clock::time_point m_handOverDeadline{};
};
