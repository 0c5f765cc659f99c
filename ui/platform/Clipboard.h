#pragma once

#include <QObject>
#include <QString>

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

    // Told by an activation's paste that found nothing new. A desktop that
    // hands the clipboard to an activated window only a moment after the
    // activation raises its next change within that moment as HandedOver
    // rather than Changed; elsewhere this does nothing.
    virtual void AwaitHandOver() {}

signals:
    // The clipboard's content changed, whichever program changed it.
    void Changed();
    // The clipboard that an activation's paste found nothing new on has been
    // handed over to this program since: the change belongs to that paste.
    void HandedOver();
};
