#include "qt/platform/X11Clipboard.h"

#include "qt/platform/XcbAtoms.h"
#include "qt/platform/XcbSelectionReader.h"
#include "window/ClipboardText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xfixes.h>

#include <chrono>
#include <utility>

namespace lorvane::qt::platform {

namespace {

// How long an owner may take to hand over its text: a slow owner over a
// remote X connection needs seconds.
constexpr std::chrono::milliseconds ReadDeadline{3000};

constexpr char ClipboardName[] = "CLIPBOARD";

}  // namespace

X11Clipboard::X11Clipboard()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    m_qtConnection = x11->connection();
    // Qt watches the selection with XFixes already; its notices pass here first.
    if (const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(m_qtConnection, &xcb_xfixes_id);
        xfixes && xfixes->present)
        m_xfixesEvent = xfixes->first_event;
    // Asked now, taken at the first notice: start-up waits for no answer.
    m_clipboardCookie = xcb_intern_atom(m_qtConnection, 0, sizeof ClipboardName - 1, ClipboardName);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Clipboard::~X11Clipboard()
{
    if (m_qtConnection) QCoreApplication::instance()->removeNativeEventFilter(this);
}

QString X11Clipboard::ReadText(std::size_t limit)
{
    // Our own copies are answered by this process's event loop, which a read
    // on the second connection would block; Qt has them at hand.
    QClipboard* ownClipboard = QGuiApplication::clipboard();
    if (ownClipboard->ownsClipboard()) return ownClipboard->text(QClipboard::Clipboard);
    // The second connection opens at the first read, not at start-up.
    if (!m_reader) m_reader = std::make_unique<XcbSelectionReader>(ReadDeadline);
    const std::optional<XcbSelectionReader::Text> text = m_reader->Read(lorvane::window::Utf8BytesForUnits(limit));
    if (!text) throw lorvane::window::ClipboardError();
    return text->encoding == XcbSelectionReader::Encoding::Utf8 ? QString::fromUtf8(text->bytes)
                                                                  : QString::fromLatin1(text->bytes);
}

bool X11Clipboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Raised once Qt has handled the notice too.
    if (eventType == "xcb_generic_event_t" && IsNewContent(*static_cast<const xcb_generic_event_t*>(message)))
        QMetaObject::invokeMethod(this, &X11Clipboard::Changed, Qt::QueuedConnection);
    return false;
}

// A new owner, or a program clearing the clipboard (where clearing is not
// withheld), is new content. An owner that quits or loses its window takes
// its text with it, but copies nothing.
bool X11Clipboard::IsNewContent(const xcb_generic_event_t& event)
{
    if (!m_xfixesEvent || (event.response_type & 0x7F) != m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) return false;
    const auto* notice = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(&event);
    if (notice->subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER) return false;
    if (notice->owner == XCB_NONE && m_clearingWithheld) return false;
    if (m_clipboardCookie) {
        const auto reply = OwnReply(
            xcb_intern_atom_reply(m_qtConnection, *std::exchange(m_clipboardCookie, std::nullopt), nullptr));
        if (reply) m_clipboard = reply->atom;
    }
    return notice->selection == m_clipboard;
}

}  // namespace lorvane::qt::platform
