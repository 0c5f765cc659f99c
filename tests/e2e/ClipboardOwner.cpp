// A clipboard owner for the tests, well-behaved or misbehaving on purpose:
//   clipboard_owner text TEXT      serves TEXT as UTF8_STRING until it ends
//   clipboard_owner latin1 TEXT    serves TEXT as STRING only
//   clipboard_owner chunked LETTER SIZE CHUNK DELAY_MS
//                                  serves a text of SIZE bytes (LETTER, the
//                                  six letters after it, and again) in
//                                  chunks of CHUNK bytes (INCR), waiting
//                                  DELAY_MS before each chunk; prints
//                                  "complete" when a requestor has taken the
//                                  closing empty chunk, "abandoned" when its
//                                  window went away first
//   clipboard_owner forged FIELD TEXT
//                                  answers each request first with a reply
//                                  whose FIELD (time, requestor, property,
//                                  target or selection) names another
//                                  request, over the text "stale", and
//                                  300 ms later with TEXT
//   clipboard_owner recovering TEXT
//                                  leaves the first request unanswered, takes
//                                  the CLIPBOARD again a second later with
//                                  the same window, prints "copied again",
//                                  and from then on serves TEXT
//   clipboard_owner stall          takes the CLIPBOARD and never answers;
//                                  once it loses it, prints "asked N" (the
//                                  requests it had) and ends
//   clipboard_owner vanish         takes it and quits on the first request
//   clipboard_owner picture        takes it with a PNG picture and no text
//   clipboard_owner burst N MS     takes it N times, MS milliseconds apart,
//                                  each time with the hex of the ASCII digits
//                                  of its count ("31 32" for 12), answering
//                                  requests; prints "last" as it takes it
//                                  the last time, and keeps that one
//   clipboard_owner clear          clears the CLIPBOARD, as a program may
// Prints "ready" once it owns the selection the first time (or has cleared it).

#include "tests/e2e/SelectionOwner.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <thread>

namespace {

xcb_connection_t* connection;
xcb_window_t window;
xcb_atom_t clipboard, utf8String, targets, png, incr;

// The smallest PNG signature and header an image reader would look at.
constexpr char Png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(const char* name) { return InternAtom(connection, name); }

void Say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

void TakeClipboard()
{
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    std::free(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr));
}

void SetProperty(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, const std::string& bytes)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                        static_cast<std::uint32_t>(bytes.size()), bytes.data());
}

void Send(const xcb_selection_notify_event_t& notify) { SendReply(connection, notify); }

// Offers `type` (as well as TARGETS) and answers a request for it with `bytes`.
void Answer(const xcb_selection_request_event_t& request, xcb_atom_t type, const std::string& bytes)
{
    xcb_selection_notify_event_t notify = ReplyTo(request);
    if (request.target == targets) {
        const xcb_atom_t offered[] = {targets, type};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM,
                            32, 2, offered);
    } else if (request.target == type) {
        SetProperty(request.requestor, request.property, type, bytes);
    } else {
        notify.property = XCB_NONE;
    }
    Send(notify);
}

void Refuse(const xcb_selection_request_event_t& request)
{
    xcb_selection_notify_event_t notify = ReplyTo(request);
    notify.property = XCB_NONE;
    Send(notify);
}

// Hands every event to `handle` for `milliseconds`, or for ever when negative.
template <typename Handler>
void Serve(int milliseconds, Handler handle)
{
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) std::exit(1);
            int wait = -1;
            if (milliseconds >= 0) {
                wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
                if (wait <= 0) return;
            }
            pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&descriptor, 1, wait);
            continue;
        }
        handle(*event);
        std::free(event);
    }
}

template <typename Handler>
void OnRequests(int milliseconds, Handler answer)
{
    Serve(milliseconds, [&](const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7F) == XCB_SELECTION_REQUEST)
            answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
    });
}

std::string HexOfDigits(int count)
{
    std::string hex;
    for (const char digit : std::to_string(count)) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X ", static_cast<unsigned char>(digit));
        hex += pair;
    }
    hex.pop_back();
    return hex;
}

// The type of the next event, which is freed at once; 0 once the connection is gone.
std::uint8_t NextEventType()
{
    xcb_generic_event_t* event = xcb_wait_for_event(connection);
    if (!event) return 0;
    const std::uint8_t type = event->response_type & 0x7F;
    std::free(event);
    return type;
}

void Stall()
{
    int asked = 0;
    for (std::uint8_t type; (type = NextEventType()) != XCB_SELECTION_CLEAR;) {
        if (!type) return;
        if (type == XCB_SELECTION_REQUEST) ++asked;
    }
    std::printf("asked %d\n", asked);
}

void Recover(const std::string& text)
{
    for (std::uint8_t type; (type = NextEventType()) != XCB_SELECTION_REQUEST;)
        if (!type) return;
    Serve(1000, [](const xcb_generic_event_t&) {});
    TakeClipboard();
    Say("copied again");
    OnRequests(-1, [&](const auto& request) { Answer(request, utf8String, text); });
}

void Burst(int count, int interval)
{
    for (int i = 1; i <= count; ++i) {
        if (i > 1) TakeClipboard();
        if (i == count) Say("last");
        const std::string text = HexOfDigits(i);
        OnRequests(i == count ? -1 : interval, [&](const auto& request) { Answer(request, utf8String, text); });
    }
}

// One transfer in chunks at a time, as simple owners do; a request that comes
// while one runs is refused.
class ChunkedOwner {
public:
    ChunkedOwner(char letter, std::size_t size, std::size_t chunk, int delayMs)
        : m_chunk(chunk), m_delay(delayMs)
    {
        for (std::size_t i = 0; i < size; ++i) m_text += static_cast<char>(letter + i % 7);
    }

    void Handle(const xcb_generic_event_t& event)
    {
        switch (event.response_type & 0x7F) {
        case XCB_SELECTION_REQUEST:
            Start(reinterpret_cast<const xcb_selection_request_event_t&>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            Continue(reinterpret_cast<const xcb_property_notify_event_t&>(event));
            break;
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == m_requestor) Abandoned();
            break;
        case 0:  // an error: the requestor's window went away under a chunk
            if (m_requestor != XCB_NONE) Abandoned();
            break;
        }
    }

private:
    void Start(const xcb_selection_request_event_t& request)
    {
        if (request.target == targets) return Answer(request, utf8String, {});
        if (request.target != utf8String || m_requestor != XCB_NONE) return Refuse(request);
        m_requestor = request.requestor;
        m_property = request.property;
        m_sent = 0;
        m_ended = false;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, m_requestor, XCB_CW_EVENT_MASK, &events);
        const auto size = static_cast<std::uint32_t>(m_text.size());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, m_requestor, m_property, incr, 32, 1, &size);
        Send(ReplyTo(request));
    }

    // The requestor deleted the last chunk: the next one, or the end.
    void Continue(const xcb_property_notify_event_t& change)
    {
        if (change.window != m_requestor || change.atom != m_property || change.state != XCB_PROPERTY_DELETE) return;
        if (m_ended) {
            Say("complete");
            const std::uint32_t none = 0;
            xcb_change_window_attributes(connection, m_requestor, XCB_CW_EVENT_MASK, &none);
            xcb_flush(connection);
            m_requestor = XCB_NONE;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(m_delay));
        const std::string piece = m_text.substr(m_sent, m_chunk);
        m_sent += piece.size();
        m_ended = piece.empty();
        SetProperty(m_requestor, m_property, utf8String, piece);
        xcb_flush(connection);
    }

    void Abandoned()
    {
        Say("abandoned");
        m_requestor = XCB_NONE;
    }

    std::string m_text;
    std::size_t m_chunk;
    int m_delay;
    xcb_window_t m_requestor = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    std::size_t m_sent = 0;
    bool m_ended = false;
};

// A reply that names another request, then, once a requestor that took it
// would have read "stale", the true one.
void Forged(const std::string& field, const xcb_selection_request_event_t& request, const std::string& text)
{
    xcb_selection_notify_event_t forged = ReplyTo(request);
    if (field == "time") forged.time = request.time - 1;
    if (field == "requestor") forged.requestor = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (field == "property") forged.property = Atom("LORVANE_OTHER");
    if (field == "target") forged.target = XCB_ATOM_STRING;
    if (field == "selection") forged.selection = XCB_ATOM_PRIMARY;
    SetProperty(request.requestor, request.property, utf8String, "stale");
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&forged));
    xcb_flush(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Answer(request, utf8String, text);
}

bool ArgumentsFit(const std::string& mode, int argc)
{
    if (mode == "stall" || mode == "vanish" || mode == "picture" || mode == "clear") return argc == 2;
    if (mode == "text" || mode == "latin1" || mode == "recovering") return argc == 3;
    if (mode == "forged" || mode == "burst") return argc == 4;
    return mode == "chunked" && argc == 6;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!ArgumentsFit(mode, argc)) {
        std::fprintf(stderr, "usage: clipboard_owner text TEXT | latin1 TEXT | chunked LETTER SIZE CHUNK DELAY_MS |\n"
                             "       forged FIELD TEXT | recovering TEXT | stall | vanish | picture |\n"
                             "       burst COUNT MILLISECONDS | clear\n");
        return 2;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    window = CreateOwnerWindow(connection);
    clipboard = Atom("CLIPBOARD");
    utf8String = Atom("UTF8_STRING");
    targets = Atom("TARGETS");
    png = Atom("image/png");
    incr = Atom("INCR");
    if (mode == "clear") {
        xcb_set_selection_owner(connection, XCB_NONE, clipboard, XCB_CURRENT_TIME);
        std::free(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr));
        Say("ready");
        return 0;
    }
    TakeClipboard();
    Say("ready");

    if (mode == "stall") {
        Stall();
    } else if (mode == "vanish") {
        OnRequests(-1, [](const auto&) { std::_Exit(0); });
    } else if (mode == "picture") {
        OnRequests(-1, [](const auto& request) { Answer(request, png, std::string(Png, sizeof Png - 1)); });
    } else if (mode == "text" || mode == "latin1") {
        const std::string text = argv[2];
        const xcb_atom_t type = mode == "text" ? utf8String : xcb_atom_t{XCB_ATOM_STRING};
        OnRequests(-1, [&](const auto& request) { Answer(request, type, text); });
    } else if (mode == "chunked") {
        ChunkedOwner owner(argv[2][0], std::strtoull(argv[3], nullptr, 10), std::strtoull(argv[4], nullptr, 10),
                           std::atoi(argv[5]));
        Serve(-1, [&](const xcb_generic_event_t& event) { owner.Handle(event); });
    } else if (mode == "recovering") {
        Recover(argv[2]);
    } else if (mode == "forged") {
        const std::string field = argv[2], text = argv[3];
        OnRequests(-1, [&](const auto& request) { Forged(field, request, text); });
    } else {
        Burst(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    return 0;
}
