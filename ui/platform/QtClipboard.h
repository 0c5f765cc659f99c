#pragma once

#include "ui/platform/Clipboard.h"

// The clipboard through Qt alone: the whole of it on platforms other than
// X11, and the change notices and this process's own copies there.
class QtClipboard : public Clipboard {
    Q_OBJECT

public:
    QtClipboard();

    [[nodiscard]] QString ReadText(std::size_t limit) override;
};
