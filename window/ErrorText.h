#pragma once

#include <exception>
#include <string>
#include <string_view>

// What the error reporting shows of an error that escaped a handler, the
// same in every front end.
namespace lorvane::window {

// The message of an error caught as `error`, in UTF-8: what a standard
// exception says, else a text saying that the error is unknown.
[[nodiscard]] std::string ErrorMessage(const std::exception_ptr& error);

// The name of the error's type, as the source names it.
[[nodiscard]] std::string ErrorKind(const std::exception_ptr& error);

// The caption of the box that reports a failure while the main window is built.
inline constexpr char StartupFailureCaption[] = "Application Error";

// That box's text: the kind of the error (ErrorKind) and the module, the
// executable's file name, then on a line of its own the error's message
// (ErrorMessage), with a full stop appended as WithFullStop appends it.
[[nodiscard]] std::u16string StartupFailureText(std::u16string_view kind, std::u16string_view module,
                                                std::u16string_view message);

}  // namespace lorvane::window
