#pragma once

#include <QString>

#include <exception>

namespace lorvane::qt::shell {

// The application title of the executable at `executablePath`
// (lorvane::window::ApplicationTitleFromPath), lower-cased as Qt does.
[[nodiscard]] QString ApplicationTitleFromPath(const QString& executablePath);

// The error box's text for `message` (lorvane::window::WithFullStop).
[[nodiscard]] QString WithFullStop(const QString& message);

// The message of an error caught as `error`.
[[nodiscard]] QString ErrorMessage(const std::exception_ptr& error);

// The name of the error's type, for the start-up failure box.
[[nodiscard]] QString ErrorKind(const std::exception_ptr& error);

}  // namespace lorvane::qt::shell
