#pragma once

#include "qt/platform/Clipboard.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace lorvane::qt::platform {

class XcbSelectionReader;

// The CLIPBOARD selection on X11. Changes come from the XFixes notices on
// Qt's own connection; the text is read by an XcbSelectionReader on a
// connection of its own, with a deadline, so that an owner that never
// answers is told apart from an empty clipboard.
class X11Clipboard final : public Clipboard, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    X11Clipboard();
    ~X11Clipboard() override;

    [[nodiscard]] QString ReadText(std::size_t limit) override;

    // KWin takes the clipboard away from X programs while a Wayland window is
    // active, leaving it without an owner; there a clearing is no new copy.
    void SetClearingWithheld(bool withheld) { m_clearingWithheld = withheld; }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    [[nodiscard]] bool IsNewContent(const xcb_generic_event_t& event);

    xcb_connection_t* m_qtConnection = nullptr;
    std::uint8_t m_xfixesEvent = 0;
    std::optional<xcb_intern_atom_cookie_t> m_clipboardCookie;
    xcb_atom_t m_clipboard = XCB_NONE;
    std::unique_ptr<XcbSelectionReader> m_reader;
    bool m_clearingWithheld = false;
};

}  // namespace lorvane::qt::platform
