#pragma once

#include "ui/platform/Clipboard.h"
#include "ui/platform/WindowFrame.h"
#include "ui/platform/WindowOrder.h"

#include <QObject>

#include <memory>

// The desktop services of the running platform.
struct Desktop {
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<WindowOrder> windowOrder;
    std::unique_ptr<WindowFrame> windowFrame;
    // Keeps the title bars of the program's message boxes to a dialog's, where that takes doing.
    std::unique_ptr<QObject> boxFrames;
};

// Picks the implementations for the platform Qt runs on.
[[nodiscard]] Desktop CreateDesktop();
