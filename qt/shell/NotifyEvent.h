#pragma once

#include <functional>

class QObject;

namespace lorvane::qt::shell {

// A plain notification: the handler takes the object that raised the event.
using NotifyEvent = std::function<void(QObject* sender)>;

}  // namespace lorvane::qt::shell
