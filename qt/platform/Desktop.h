#pragma once

#include "qt/platform/Clipboard.h"
#include "qt/platform/WindowFrame.h"
#include "qt/platform/WindowOrder.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace lorvane::qt::platform {

// The desktop services of the running platform.
struct Desktop {
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<WindowOrder> windowOrder;
    std::unique_ptr<WindowFrame> windowFrame;
    // Keeps the title bars of the program's message boxes to a dialog's, where that takes doing.
    std::unique_ptr<QObject> boxFrames;
    // How long after an activation the desktop may hand the clipboard over
    // (lorvane::window::PasteDecisions): KWin does so to an X window only
    // some time after activating it; zero where it is there at once.
    std::chrono::milliseconds handOverDelay{0};
};

// Picks the implementations for the platform Qt runs on.
[[nodiscard]] Desktop CreateDesktop();

}  // namespace lorvane::qt::platform
