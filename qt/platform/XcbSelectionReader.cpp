#include "qt/platform/XcbSelectionReader.h"

#include "qt/platform/XcbAtoms.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <limits>
#include <poll.h>
#include <utility>

namespace lorvane::qt::platform {

namespace {

std::uint8_t TypeOf(const xcb_generic_event_t& event) { return event.response_type & 0x7F; }

// Server times wrap around after 49 days; their difference tells which came first.
bool NotBefore(xcb_timestamp_t time, xcb_timestamp_t reference)
{
    return static_cast<std::int32_t>(time - reference) >= 0;
}

xcb_window_t RootOf(xcb_connection_t* connection, int screen)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screen > 0 && screens.rem > 1; --screen) xcb_screen_next(&screens);
    return screens.data->root;
}

}  // namespace

XcbSelectionReader::XcbSelectionReader(std::chrono::milliseconds deadline, const char* display)
    : m_deadline(deadline)
{
    int screen = 0;
    m_connection = xcb_connect(display, &screen);
    if (xcb_connection_has_error(m_connection)) return;
    m_root = RootOf(m_connection, screen);
    InternAtoms(m_connection, {{"CLIPBOARD", &m_clipboard},
                               {"UTF8_STRING", &m_utf8String},
                               {"STRING", &m_string},
                               {"INCR", &m_incr},
                               {"LORVANE_CLIPBOARD", &m_property},
                               {"LORVANE_TIME", &m_timeProperty}});
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        std::free(xcb_xfixes_query_version_reply(m_connection, xcb_xfixes_query_version(m_connection, 5, 0), nullptr));
        m_xfixesEvent = xfixes->first_event;
    }
    CreateWindow();
}

XcbSelectionReader::~XcbSelectionReader() { xcb_disconnect(m_connection); }

std::optional<XcbSelectionReader::Text> XcbSelectionReader::Read(std::size_t byteLimit)
{
    if (xcb_connection_has_error(m_connection)) return std::nullopt;
    const auto deadline = Clock::now() + m_deadline;
    const xcb_get_selection_owner_cookie_t ownerCookie = xcb_get_selection_owner(m_connection, m_clipboard);
    // A change of one of the window's own properties, even by no bytes at
    // all, comes back stamped with the server's time; asked together with the
    // owner, it costs no round trip of its own.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_timeProperty, XCB_ATOM_INTEGER, 8, 0,
                        nullptr);
    const auto reply = OwnReply(xcb_get_selection_owner_reply(m_connection, ownerCookie, nullptr));
    const std::optional<xcb_timestamp_t> time = ServerTime(deadline);
    if (!reply || !time) return std::nullopt;
    xcb_window_t owner = reply->owner;
    if (owner == XCB_NONE) return Text{};
    if (m_stalledOwner.Is(owner)) return std::nullopt;

    WatchOwner(true);
    std::optional<Text> text = ReadFrom(owner, *time, deadline, byteLimit);
    if (!text) {
        // Whatever this owner sends later goes to a window that no read waits on.
        ReplaceWindow();
        // Only the watch on the selection can tell when it changes hands.
        if (m_xfixesEvent) m_stalledOwner.Stalled(owner);
    }
    WatchOwner(m_stalledOwner.Remembered());
    xcb_flush(m_connection);
    return text;
}

void XcbSelectionReader::CreateWindow()
{
    m_window = xcb_generate_id(m_connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
}

void XcbSelectionReader::ReplaceWindow()
{
    xcb_destroy_window(m_connection, m_window);
    CreateWindow();
}

// While a read runs, and while an owner is remembered as stalled, a change
// of hands (or the owner's end) is reported.
void XcbSelectionReader::WatchOwner(bool watch)
{
    if (!m_xfixesEvent) return;
    const std::uint32_t mask = watch ? XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                           XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                           XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE
                                     : 0;
    xcb_xfixes_select_selection_input(m_connection, m_window, m_clipboard, mask);
}

bool XcbSelectionReader::IsOwnerNotice(const xcb_generic_event_t& event) const
{
    if (!m_xfixesEvent || TypeOf(event) != m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) return false;
    const auto* notice = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(&event);
    return notice->window == m_window && notice->selection == m_clipboard;
}

XcbSelectionReader::Event XcbSelectionReader::WaitForEvent(Clock::time_point deadline)
{
    xcb_flush(m_connection);
    for (;;) {
        if (Event event = OwnReply(xcb_poll_for_event(m_connection))) return event;
        if (xcb_connection_has_error(m_connection)) return OwnReply<xcb_generic_event_t>(nullptr);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return OwnReply<xcb_generic_event_t>(nullptr);
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()) + 1);
    }
}

// The events before the time stamp are those left since the last read:
// answers that came too late, which are dropped, and the notices of the
// selection changing hands, up to the owner just asked for.
std::optional<xcb_timestamp_t> XcbSelectionReader::ServerTime(Clock::time_point deadline)
{
    for (;;) {
        const Event event = WaitForEvent(deadline);
        if (!event) return std::nullopt;
        if (IsOwnerNotice(*event)) m_stalledOwner.ChangedHands();
        if (TypeOf(*event) != XCB_PROPERTY_NOTIFY) continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (change->window == m_window && change->atom == m_timeProperty) return change->time;
    }
}

std::optional<XcbSelectionReader::Text> XcbSelectionReader::ReadFrom(xcb_window_t& owner, xcb_timestamp_t time,
                                                                     Clock::time_point deadline,
                                                                     std::size_t byteLimit)
{
    Request request{owner, XCB_NONE, time, deadline, byteLimit};
    const std::pair<xcb_atom_t, Encoding> targets[] = {{m_utf8String, Encoding::Utf8}, {m_string, Encoding::Latin1}};
    for (const auto& [target, encoding] : targets) {
        request.target = target;
        Text text{{}, encoding};
        const Outcome outcome = Convert(request, text.bytes);
        owner = request.owner;
        switch (outcome) {
        case Outcome::Delivered:
            return text;
        case Outcome::OwnerGone:
            return Text{};
        case Outcome::Unanswered:
            return std::nullopt;
        case Outcome::Refused:
            break;
        }
    }
    return Text{};
}

XcbSelectionReader::Outcome XcbSelectionReader::Convert(Request& request, std::string& data)
{
    xcb_convert_selection(m_connection, m_window, m_clipboard, request.target, m_property, request.time);
    for (;;) {
        const Event event = WaitForEvent(request.deadline);
        if (!event) return Outcome::Unanswered;
        if (IsOwnerNotice(*event)) {
            const auto* notice = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event.get());
            if (notice->subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER || notice->owner == XCB_NONE)
                return Outcome::OwnerGone;
            // A new owner has the text now; ask it instead, as of the change.
            request.owner = notice->owner;
            request.time = notice->timestamp;
            xcb_convert_selection(m_connection, m_window, m_clipboard, request.target, m_property, request.time);
            continue;
        }
        if (TypeOf(*event) != XCB_SELECTION_NOTIFY) continue;
        const auto* answer = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        if (!Answers(*answer, request)) continue;
        if (answer->property == XCB_NONE) return Outcome::Refused;
        const std::optional<Chunk> whole = TakeProperty(request.byteLimit, data);
        if (!whole) return Outcome::Unanswered;
        if (whole->type != m_incr) return Outcome::Delivered;
        // The property held the size of a text that comes in chunks.
        data.clear();
        return ReadChunks(request, data);
    }
}

bool XcbSelectionReader::Answers(const xcb_selection_notify_event_t& answer, const Request& request) const
{
    return answer.requestor == m_window && answer.selection == m_clipboard && answer.target == request.target &&
           answer.time == request.time && (answer.property == m_property || answer.property == XCB_NONE);
}

// The owner writes each chunk once the last one is deleted, and ends with an
// empty one. Past the limit, chunks are deleted unread, so that the owner
// comes to its end.
XcbSelectionReader::Outcome XcbSelectionReader::ReadChunks(const Request& request, std::string& data)
{
    while (const Event event = WaitForEvent(request.deadline)) {
        if (TypeOf(*event) != XCB_PROPERTY_NOTIFY) continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (change->window != m_window || change->atom != m_property || change->state != XCB_PROPERTY_NEW_VALUE ||
            !NotBefore(change->time, request.time))
            continue;
        const std::optional<Chunk> chunk = TakeProperty(request.byteLimit, data);
        if (!chunk) return Outcome::Unanswered;
        if (chunk->size == 0) return Outcome::Delivered;
    }
    if (data.size() < request.byteLimit) return Outcome::Unanswered;
    // Out of time with a text already known to be too long: the owner's
    // further chunks go to a window that no read waits on.
    ReplaceWindow();
    return Outcome::Delivered;
}

std::optional<XcbSelectionReader::Chunk> XcbSelectionReader::TakeProperty(std::size_t byteLimit, std::string& data)
{
    const std::size_t room = byteLimit - std::min(byteLimit, data.size());
    // Lengths count 32-bit units; with no room left only the size is asked for.
    const auto units = static_cast<std::uint32_t>(
        std::min<std::size_t>((room + 3) / 4, std::numeric_limits<std::uint32_t>::max()));
    const auto reply = OwnReply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, units), nullptr));
    xcb_delete_property(m_connection, m_window, m_property);
    if (!reply) return std::nullopt;
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    data.append(static_cast<const char*>(xcb_get_property_value(reply.get())), std::min(length, room));
    return Chunk{reply->type, length + reply->bytes_after};
}

}  // namespace lorvane::qt::platform
