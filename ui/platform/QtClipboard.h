#pragma once

#include "Desktop.h"

// The clipboard through Qt alone: the whole of it on platforms other than
// X11, and the change notices and this process's own copies there.
class QtClipboard : public Clipboard {
    Q_OBJECT

public:
    QtClipboard();

    [[nodiscard]] std::string ReadNarrowText(const lorvane::NarrowCodePage& codePage, std::size_t limit) override;
};
