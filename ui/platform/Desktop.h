#pragma once

#include <QObject>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

class QWidget;

namespace lorvane {
class NarrowCodePage;
}

// Raised when the clipboard's owner does not hand over its data.
class ClipboardError : public std::runtime_error {
public:
    ClipboardError() : std::runtime_error("Cannot open clipboard") {}
};

// The desktop's clipboard (on X11 the CLIPBOARD selection, never PRIMARY).
class Clipboard : public QObject {
    Q_OBJECT

public:
    // The clipboard's text converted to `codePage` (characters the code page
    // lacks become its default character), up to its first zero byte. A text
    // of `limit` characters or more may be given cut to `limit` characters.
    // No text on the clipboard gives the empty text. Throws ClipboardError
    // when the clipboard cannot be read.
    [[nodiscard]] virtual std::string ReadNarrowText(const lorvane::NarrowCodePage& codePage, std::size_t limit) = 0;

signals:
    // The clipboard's content changed, whichever program changed it.
    void Changed();
};

// The window's place in the desktop's stacking order.
class WindowOrder {
public:
    virtual ~WindowOrder() = default;

    // Topmost: the window stays in front of every window that is not topmost.
    // Not topmost: the window leaves that band for the bottom of the stack.
    // Never moves, resizes or re-maps the window.
    virtual void SetTopmost(QWidget& window, bool topmost) = 0;
};

// The desktop services of the running platform.
struct Desktop {
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<WindowOrder> windowOrder;
};

// Picks the implementations for the platform Qt runs on.
[[nodiscard]] Desktop CreateDesktop();

// Converts UTF-16 clipboard text as `Clipboard::ReadNarrowText` describes.
[[nodiscard]] std::string NarrowClipboardText(const QString& text, const lorvane::NarrowCodePage& codePage,
                                              std::size_t limit);
