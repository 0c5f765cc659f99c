#pragma once

#include "qt/platform/Clipboard.h"

#include <QClipboard>

#include <functional>

namespace lorvane::qt::platform {

// The clipboard through Qt alone, on platforms other than X11.
class QtClipboard final : public Clipboard {
    Q_OBJECT

public:
    QtClipboard();

    // Whether the clipboard is withheld now. A Wayland compositor tells a
    // window that loses the focus that the clipboard holds nothing: such a
    // change to nothing is no new copy. Unset where nothing is withheld.
    void SetWithheld(std::function<bool()> withheld) { m_withheld = std::move(withheld); }

    [[nodiscard]] QString ReadText(std::size_t limit) override;

private:
    void QtClipboardChanged(QClipboard::Mode mode);

    std::function<bool()> m_withheld;
};

}  // namespace lorvane::qt::platform
