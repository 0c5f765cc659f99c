#pragma once

#include <QObject>
#include <QString>

#include <cstddef>

namespace lorvane::qt::platform {

// The desktop's clipboard (on X11 the CLIPBOARD selection, never PRIMARY).
class Clipboard : public QObject {
    Q_OBJECT

public:
    // The clipboard's text. A text of more than `limit` characters may be
    // given cut short, but never to `limit` characters or fewer. No text on
    // the clipboard gives the empty text. Throws
    // lorvane::window::ClipboardError when the clipboard cannot be read.
    [[nodiscard]] virtual QString ReadText(std::size_t limit) = 0;

signals:
    // The clipboard's content changed, whichever program changed it. Where
    // the platform tells (X11), a program that quits and takes its text with
    // it has copied nothing: only a new copy or a clearing is a change.
    void Changed();
};

}  // namespace lorvane::qt::platform
