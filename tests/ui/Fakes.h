#pragma once

#include "ui/platform/Clipboard.h"
#include "ui/platform/WindowFrame.h"
#include "ui/platform/WindowOrder.h"
#include "window/ClipboardText.h"

#include <QString>

#include <vector>

// A clipboard whose text, and whether it can be read, the test sets.
class FakeClipboard final : public Clipboard {
public:
    QString text;
    bool unreadable = false;
    int reads = 0;

    QString ReadText(std::size_t) override
    {
        ++reads;
        if (unreadable) throw lorvane::window::ClipboardError();
        return text;
    }

    // Another program copies `newText`.
    void Copy(const QString& newText)
    {
        text = newText;
        emit Changed();
    }
};

class FakeWindowOrder final : public WindowOrder {
public:
    std::vector<bool> requests;

    void SetTopmost(QWidget&, bool topmost) override { requests.push_back(topmost); }
};

// A desktop that states the window's frame when the test says so.
class FakeWindowFrame final : public WindowFrame {
public:
    QWidget* followed = nullptr;

    void Follow(QWidget& window) override { followed = &window; }

    void State(QMarginsF frame) { emit Stated(frame); }
};
