#pragma once

#include <QString>

#include <exception>

// The application title: the executable's file name, cut before its first
// full stop, every character after the first in lower case.
[[nodiscard]] QString ApplicationTitleFromPath(const QString& executablePath);

// The message with a full stop appended when its last character sorts after one.
[[nodiscard]] QString WithFullStop(const QString& message);

// The message of an error caught as `error`.
[[nodiscard]] QString ErrorMessage(const std::exception_ptr& error);

// The name of the error's type, for the start-up failure box.
[[nodiscard]] QString ErrorKind(const std::exception_ptr& error);
