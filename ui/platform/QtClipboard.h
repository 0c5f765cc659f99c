#pragma once

#include "Desktop.h"

// The clipboard through Qt alone, for platforms other than X11.
class QtClipboard final : public Clipboard {
    Q_OBJECT

public:
    QtClipboard();

    [[nodiscard]] std::string ReadNarrowText(const lorvane::NarrowCodePage& codePage, std::size_t limit) override;
};
