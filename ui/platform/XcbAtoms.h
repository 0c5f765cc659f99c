#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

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
