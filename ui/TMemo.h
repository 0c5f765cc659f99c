#pragma once

#include "shell/NotifyEvent.h"

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace lorvane {
class NarrowCodePage;
}

// A read-only, multi-line text box that holds narrow text and shows it
// through the narrow code page. The user can move the caret, select and copy.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    // Set before any text: the box shows its narrow text through it.
    void SetCodePage(const lorvane::NarrowCodePage& codePage) { m_codePage = &codePage; }

    [[nodiscard]] const std::string& Text() const { return m_text; }

    // A value equal to the current text changes nothing. Any other value is
    // taken up to its first zero character and raises OnChange once, before
    // this returns.
    void SetText(std::string_view value);

    // Puts the caret after the last character, selects nothing and brings the
    // end of the text into view.
    void CaretToEnd();

    // Gives the box the tooltip background of the desktop's palette.
    void UseInfoBackground();

    NotifyEvent OnChange;

private:
    void SetColours(const QColor& background);

    const lorvane::NarrowCodePage* m_codePage = nullptr;
    std::string m_text;
};
