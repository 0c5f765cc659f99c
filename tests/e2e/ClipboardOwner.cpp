// A clipboard owner that misbehaves on purpose, for the desktop tests:
//   clipboard_owner stall         takes the CLIPBOARD and never answers
//   clipboard_owner vanish        takes it and quits on the first request
//   clipboard_owner picture       takes it with a PNG picture and no text
//   clipboard_owner burst N MS    takes it N times, MS milliseconds apart,
//                                 each time with the hex of the ASCII digits
//                                 of its count ("31 32" for 12), answering
//                                 requests; then keeps the last one
// Prints "ready" once it owns the selection the first time.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>

namespace {

xcb_connection_t* connection;
xcb_window_t window;
xcb_atom_t clipboard, utf8String, targets, png;
bool offersPicture = false;

// The smallest PNG signature and header an image reader would look at.
constexpr char Png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

void TakeClipboard()
{
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    std::free(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr));
}

void Answer(const xcb_selection_request_event_t& request, const std::string& text)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    if (request.target == targets) {
        const xcb_atom_t offered[] = {targets, offersPicture ? png : utf8String};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM,
                            32, 2, offered);
    } else if (offersPicture && request.target == png) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, png, 8,
                            sizeof Png - 1, Png);
    } else if (!offersPicture && request.target == utf8String) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8String, 8,
                            text.size(), text.data());
    } else {
        notify.property = XCB_NONE;
    }
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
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

// Answers requests with `text` for `milliseconds`, or for ever when negative.
void Serve(const std::string& text, int milliseconds, bool vanish)
{
    using Clock = std::chrono::steady_clock;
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
        if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
            if (vanish) std::_Exit(0);
            Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event), text);
        }
        std::free(event);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "stall" && mode != "vanish" && mode != "picture" && !(mode == "burst" && argc == 4)) {
        std::fprintf(stderr, "usage: clipboard_owner stall | vanish | picture | burst COUNT MILLISECONDS\n");
        return 2;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    clipboard = Atom("CLIPBOARD");
    utf8String = Atom("UTF8_STRING");
    targets = Atom("TARGETS");
    png = Atom("image/png");
    offersPicture = mode == "picture";
    TakeClipboard();
    std::puts("ready");
    std::fflush(stdout);

    if (mode == "stall") {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
    } else if (mode == "vanish" || mode == "picture") {
        Serve("", -1, mode == "vanish");
    } else {
        const int count = std::atoi(argv[2]);
        const int interval = std::atoi(argv[3]);
        for (int i = 1; i <= count; ++i) {
            if (i > 1) TakeClipboard();
            Serve(HexOfDigits(i), i == count ? -1 : interval, false);
        }
    }
    return 0;
}
