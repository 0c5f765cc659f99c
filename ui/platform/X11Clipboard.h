#pragma once

#include "ui/platform/QtClipboard.h"

#include <memory>

// The CLIPBOARD selection on X11. Changes come from Qt's XFixes watch; the
// text is read on a connection of its own with a deadline, so that an owner
// that never answers is told apart from an empty clipboard.
class X11Clipboard final : public QtClipboard {
    Q_OBJECT

public:
    X11Clipboard();
    ~X11Clipboard() override;

    [[nodiscard]] QString ReadText(std::size_t limit) override;

private:
    class SelectionReader;
    std::unique_ptr<SelectionReader> m_reader;
};
