#pragma once

#include "qt/platform/Clipboard.h"
#include "qt/platform/WindowFrame.h"
#include "qt/platform/WindowOrder.h"
#include "window/ClipboardText.h"

#include <QString>

#include <vector>

namespace lorvane::qt {

// A clipboard whose text, and whether it can be read, the test sets. It
// cuts a text as short as a clipboard may: one character past the limit
// asked for.
class FakeClipboard final : public platform::Clipboard {
public:
    QString text;
    bool unreadable = false;
    int reads = 0;

    QString ReadText(std::size_t limit) override
    {
        ++reads;
        if (unreadable) throw lorvane::window::ClipboardError();
        return text.left(static_cast<qsizetype>(limit) + 1);
    }

    // Another program copies `newText`.
    void Copy(const QString& newText)
    {
        text = newText;
        emit Changed();
    }
};

class FakeWindowOrder final : public platform::WindowOrder {
public:
    std::vector<bool> requests;

    void SetTopmost(QWidget&, bool topmost) override { requests.push_back(topmost); }
};

// A desktop that states the window's frame when the test says so.
class FakeWindowFrame final : public platform::WindowFrame {
public:
    QWidget* followed = nullptr;

    void Follow(QWidget& window) override { followed = &window; }

    void State(QMarginsF frame) { emit Stated(frame); }
};

}  // namespace lorvane::qt
