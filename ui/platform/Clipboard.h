#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <stdexcept>

// Raised when the clipboard's owner does not hand over its data.
class ClipboardError : public std::runtime_error {
public:
    ClipboardError() : std::runtime_error("Cannot open clipboard") {}
};

// The desktop's clipboard (on X11 the CLIPBOARD selection, never PRIMARY).
class Clipboard : public QObject {
    Q_OBJECT

public:
    // The clipboard's text. A text of more than `limit` characters may be
    // given cut short, but never to `limit` characters or fewer. No text on
    // the clipboard gives the empty text. Throws ClipboardError when the
    // clipboard cannot be read.
    [[nodiscard]] virtual QString ReadText(std::size_t limit) = 0;

    // Told by an activation's paste that found nothing new. Within the
    // hand-over delay after it, the next change is raised as HandedOver
    // rather than Changed; with no delay this does nothing.
    virtual void AwaitHandOver();

    // KWin hands the clipboard to an X window (through XWayland) only some
    // time after activating it; zero, the default, where it is there at once.
    void SetHandOverDelay(std::chrono::milliseconds delay) { m_handOverDelay = delay; }

signals:
    // The clipboard's content changed, whichever program changed it. Where
    // the platform tells (X11), a program that quits and takes its text with
    // it has copied nothing: only a new copy or a clearing is a change.
    void Changed();
    // The clipboard that an activation's paste found nothing new on has been
    // handed over to this program since: the change belongs to that paste.
    void HandedOver();

protected:
    // Raises a change of the clipboard's content: HandedOver when an
    // activation's paste awaits it, Changed otherwise.
    void RaiseChange();

private:
    std::chrono::milliseconds m_handOverDelay{0};
    std::chrono::steady_clock::time_point m_handOverDeadline{};
};
