#pragma once

#include <functional>

namespace lorvane::win32 {

// What raises an event: every handler is given one as its sender.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;
};

// A handler of a plain notification: it takes the sender and returns nothing.
using NotifyEvent = std::function<void(Component* Sender)>;

}  // namespace lorvane::win32
