/*
 * Reads other programs' CLIPBOARD text on a second X connection, held by a SelectionReader that is
 * reused from read to read. A read discards leftover events, asks who owns the selection, then
 * requests the text as UTF-8 and, if that is refused, as STRING. The answer arrives as events and
 * as a property on the reader's own window, in one piece or in chunks. The waits for events share
 * one deadline, and running past it throws ClipboardError, whereas a missing owner gives empty
 * text.
 */
#include "ui/platform/X11Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <poll.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long an owner may take to hand over its text.
constexpr std::chrono::milliseconds ReadDeadline{3000};

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
XcbReply<T> Own(T* reply)
{
    return {reply, &std::free};
}

}  // namespace

class X11Clipboard::SelectionReader {
public:
    SelectionReader();
    ~SelectionReader();

    // The selection's text as Qt text, or empty when there is none.
    // Throws ClipboardError when the owner does not answer in time.
    QString ReadText(std::size_t byteLimit);

private:
    enum class Outcome { Data, Refused, OwnerGone };

    // Asks for every atom before waiting for any answer: one round trip in all.
    void InternAtoms(std::initializer_list<std::pair<const char*, xcb_atom_t*>> atoms);
    void Drain();
    void WatchOwner(bool watch);
    Outcome Request(xcb_atom_t target, Clock::time_point deadline, std::size_t byteLimit, std::string& data);
    bool ReadIncrementally(Clock::time_point deadline, std::size_t byteLimit, std::string& data);
    // Takes the property's bytes (at most byteLimit in all) and deletes it;
    // gives the property's type.
    xcb_atom_t TakeProperty(std::size_t byteLimit, std::string& data);
    XcbReply<xcb_generic_event_t> WaitForEvent(Clock::time_point deadline);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE, m_utf8String = XCB_NONE, m_string = XCB_NONE, m_incr = XCB_NONE,
               m_property = XCB_NONE;
    // Zero while XFixes is absent; a read then learns of a vanished owner only by the deadline.
    std::uint8_t m_xfixesEvent = 0;
};

X11Clipboard::SelectionReader::SelectionReader()
{
    m_connection = xcb_connect(nullptr, nullptr);
    // The window and the atoms stay XCB_NONE, and ReadText throws before using them.
    if (xcb_connection_has_error(m_connection)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // Chunked transfers are announced by property notices on this window, which the server sends
    // only if asked.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    InternAtoms({{"CLIPBOARD", &m_clipboard},
                 {"UTF8_STRING", &m_utf8String},
                 {"STRING", &m_string},
                 {"INCR", &m_incr},
                 {"LORVANE_CLIPBOARD", &m_property}});
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        // XFixes requires a client to state its version before its other requests; the reply's
        // content is not needed.
        free(xcb_xfixes_query_version_reply(m_connection, xcb_xfixes_query_version(m_connection, 5, 0), nullptr));
        m_xfixesEvent = xfixes->first_event;
    }
}

X11Clipboard::SelectionReader::~SelectionReader() { xcb_disconnect(m_connection); }

void X11Clipboard::SelectionReader::InternAtoms(std::initializer_list<std::pair<const char*, xcb_atom_t*>> atoms)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const auto& [name, atom] : atoms)
        cookies.push_back(xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    auto cookie = cookies.begin();
    for (const auto& [name, atom] : atoms) {
        const auto reply = Own(xcb_intern_atom_reply(m_connection, *cookie++, nullptr));
        *atom = reply ? reply->atom : XCB_NONE;
    }
}

// Events left from an earlier read that ran out of time.
void X11Clipboard::SelectionReader::Drain()
{
    // A late answer to an abandoned request would otherwise be taken for the answer to the next
    // one.
    while (auto event = Own(xcb_poll_for_event(m_connection))) {
    }
}

// While a read runs, a change of owner (or its end) wakes the wait.
void X11Clipboard::SelectionReader::WatchOwner(bool watch)
{
    if (!m_xfixesEvent) return;
    const std::uint32_t mask = watch ? XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                           XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                           XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE
                                     : 0;
    xcb_xfixes_select_selection_input(m_connection, m_window, m_clipboard, mask);
}

XcbReply<xcb_generic_event_t> X11Clipboard::SelectionReader::WaitForEvent(Clock::time_point deadline)
{
    xcb_flush(m_connection);
    for (;;) {
        if (auto event = Own(xcb_poll_for_event(m_connection))) return event;
        if (xcb_connection_has_error(m_connection)) throw ClipboardError();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Counted in whole milliseconds: with 0.4 ms left the count is 0 and the wait ends with a
        // null event, which the callers treat as running out of time.
        if (left.count() <= 0) return Own<xcb_generic_event_t>(nullptr);
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        // The added millisecond makes up for the rounding down, so 1.7 ms left waits up to 2 ms.
        // The result is not looked at because the loop polls and checks the time again.
        poll(&descriptor, 1, static_cast<int>(left.count()) + 1);
    }
}

xcb_atom_t X11Clipboard::SelectionReader::TakeProperty(std::size_t byteLimit, std::string& data)
{
    // The request counts in units of four bytes: a room of 10 asks for 10 / 4 + 1 = 3 units, up to
    // 12 bytes, and the append below cuts them back to 10. A room of 0 still asks for one unit.
    const std::size_t room = byteLimit > data.size() ? byteLimit - data.size() : 0;
    const auto reply = Own(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         static_cast<std::uint32_t>(room / 4 + 1)),
        nullptr));
    // Deleting the property also tells the owner to send the next chunk, so it must go even if
    // only part of it was read. The delete flag of the get request would leave it in place in that
    // case.
    xcb_delete_property(m_connection, m_window, m_property);
    if (!reply) return XCB_NONE;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    data.append(bytes, std::min<std::size_t>(static_cast<std::size_t>(length), room));
    return reply->type;
}

bool X11Clipboard::SelectionReader::ReadIncrementally(Clock::time_point deadline, std::size_t byteLimit,
                                                      std::string& data)
{
    for (;;) {
        const auto event = WaitForEvent(deadline);
        if (!event) return false;
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        // This reader's own deletions raise notices as well, with the deleted state; only a new
        // value carries a chunk.
        if (change->atom != m_property || change->state != XCB_PROPERTY_NEW_VALUE) continue;
        const std::size_t before = data.size();
        TakeProperty(byteLimit, data);
        // An empty chunk ends the transfer; past the limit the rest cannot matter.
        if (data.size() == before || data.size() >= byteLimit) return true;
    }
}

X11Clipboard::SelectionReader::Outcome X11Clipboard::SelectionReader::Request(xcb_atom_t target,
                                                                              Clock::time_point deadline,
                                                                              std::size_t byteLimit,
                                                                              std::string& data)
{
    xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_property, XCB_CURRENT_TIME);
    for (;;) {
        const auto event = WaitForEvent(deadline);
        if (!event) throw ClipboardError();
        const std::uint8_t type = event->response_type & 0x7F;
        if (m_xfixesEvent && type == m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* notice = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event.get());
            // A destroyed window, a closed client or an owner of none means that nobody is left to
            // answer.
            if (notice->subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER || notice->owner == XCB_NONE)
                return Outcome::OwnerGone;
            // A new owner has the text now; ask it instead.
            xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_property, XCB_CURRENT_TIME);
            continue;
        }
        if (type != XCB_SELECTION_NOTIFY) continue;
        const auto* answer = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        // An answer that names no property is the protocol's refusal of this target.
        if (answer->property == XCB_NONE) return Outcome::Refused;
        if (TakeProperty(byteLimit, data) != m_incr) return Outcome::Data;
        // With INCR the property held a size hint rather than text, so its bytes are dropped.
        // Taking it has already deleted it, which starts the transfer.
        data.clear();
        if (!ReadIncrementally(deadline, byteLimit, data)) throw ClipboardError();
        return Outcome::Data;
    }
}

QString X11Clipboard::SelectionReader::ReadText(std::size_t byteLimit)
{
    if (xcb_connection_has_error(m_connection)) throw ClipboardError();
    Drain();
    const auto owner = Own(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
    if (!owner) throw ClipboardError();
    if (owner->owner == XCB_NONE) return {};

    WatchOwner(true);
    // Ends the watch on every way out, a thrown ClipboardError included, so that owner changes
    // between reads do not pile up on this connection.
    struct StopWatching {
        SelectionReader* reader;
        ~StopWatching() { reader->WatchOwner(false), xcb_flush(reader->m_connection); }
    } stopWatching{this};

    // One deadline covers both targets: a refusal of UTF-8 after 2000 ms leaves 1000 ms for
    // STRING.
    const auto deadline = Clock::now() + ReadDeadline;
    std::string data;
    for (const xcb_atom_t target : {m_utf8String, m_string}) {
        data.clear();
        switch (Request(target, deadline, byteLimit, data)) {
        case Outcome::Data:
            return target == m_utf8String ? QString::fromUtf8(data) : QString::fromLatin1(data);
        case Outcome::OwnerGone:
            return {};
        case Outcome::Refused:
            break;
        }
    }
    return {};
}

X11Clipboard::X11Clipboard() = default;

// Defined here, where SelectionReader is complete, because destroying the unique_ptr needs the
// full type.
X11Clipboard::~X11Clipboard() = default;

// A limit of 10 allows 3 * 10 + 4 = 34 bytes. Cut there, a text of three-byte characters still has
// 11 whole ones, so it stays over the limit as the caller expects.
QString X11Clipboard::ReadText(std::size_t limit)
{
    // Our own copies are answered by this process's event loop, which a read
    // on the second connection would block; Qt has them at hand.
    if (QGuiApplication::clipboard()->ownsClipboard()) return QtClipboard::ReadText(limit);
    // The second connection opens at the first read, not at start-up.
    if (!m_reader) m_reader = std::make_unique<SelectionReader>();
    // No UTF-8 form takes more than three bytes for each UTF-16 unit it gives.
    return m_reader->ReadText(3 * limit + 4);
}
