#pragma once

// What the programs that play another program owning the CLIPBOARD share
// (tests/e2e/ClipboardOwner.cpp, bench/ClipboardProbe.cpp): the window they
// own it with, atoms, and the notices that answer a requestor.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// A window to own the selection with: input only, never mapped.
inline xcb_window_t CreateOwnerWindow(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    return window;
}

// The atom named; XCB_NONE when it cannot be had.
inline xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// The notice that answers `request` in the property it names; a notice
// whose property is set to XCB_NONE refuses it.
inline xcb_selection_notify_event_t ReplyTo(const xcb_selection_request_event_t& request)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    return notify;
}

inline void SendReply(xcb_connection_t* connection, const xcb_selection_notify_event_t& notify)
{
    xcb_send_event(connection, 0, notify.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}
