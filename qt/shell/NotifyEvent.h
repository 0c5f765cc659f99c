#pragma once

#include <functional>

class QObject;

// A plain notification: the handler takes the object that raised the event.
using NotifyEvent = std::function<void(QObject* sender)>;
