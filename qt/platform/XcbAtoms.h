#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace lorvane::qt::platform {

// A reply of XCB's, freed with it.
template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
XcbReply<T> OwnReply(T* reply)
{
    return {reply, &std::free};
}

// Looks up each named atom, asking for all before waiting for any answer:
// one round trip in all. An atom that cannot be had is XCB_NONE.
inline void InternAtoms(xcb_connection_t* connection,
                        std::initializer_list<std::pair<const char*, xcb_atom_t*>> atoms)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const auto& [name, atom] : atoms)
        cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    auto cookie = cookies.begin();
    for (const auto& [name, atom] : atoms) {
        const auto reply = OwnReply(xcb_intern_atom_reply(connection, *cookie++, nullptr));
        *atom = reply ? reply->atom : XCB_NONE;
    }
}

// The 32-bit items of a property; none when the property is missing or of another kind.
inline std::span<const std::uint32_t> Items(const XcbReply<xcb_get_property_reply_t>& reply)
{
    if (!reply || reply->format != 32) return {};
    return {static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())), reply->value_len};
}

// A window that is gone gives no reply; its error is taken here rather than
// left to Qt's event queue, which would report it.
inline XcbReply<xcb_get_property_reply_t> GetProperty(xcb_connection_t* connection, xcb_window_t window,
                                                      xcb_atom_t property, xcb_atom_t type, std::uint32_t items)
{
    xcb_generic_error_t* error = nullptr;
    auto reply = OwnReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, items), &error));
    std::free(error);
    return reply;
}

// The window manager's check window: the one that the root window's
// _NET_SUPPORTING_WM_CHECK names and that names itself there. None when no
// window manager that follows the desktop conventions runs; one that has
// quit leaves a name that no longer resolves.
inline std::optional<xcb_window_t> WindowManagerCheckWindow(xcb_connection_t* connection, xcb_window_t root,
                                                            xcb_atom_t supportingWmCheck)
{
    const auto rootCheck = GetProperty(connection, root, supportingWmCheck, XCB_ATOM_WINDOW, 1);
    if (Items(rootCheck).size() != 1) return std::nullopt;
    const xcb_window_t checkWindow = Items(rootCheck)[0];
    const auto ownCheck = GetProperty(connection, checkWindow, supportingWmCheck, XCB_ATOM_WINDOW, 1);
    if (Items(ownCheck).size() != 1 || Items(ownCheck)[0] != checkWindow) return std::nullopt;
    return checkWindow;
}

}  // namespace lorvane::qt::platform
