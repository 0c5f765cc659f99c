#pragma once

#include "window/InputMode.h"

#include <functional>
#include <string>
#include <string_view>

// The texts that the application shows of itself, the same in every front end.
namespace lorvane::window {

// A text in lower case, as the platform's own text functions map it.
using LowerCase = std::function<std::u16string(std::u16string_view)>;

// The application title: the executable's file name without its folder,
// cut before its first full stop, every character after the first in lower
// case; the first keeps its case. Folders end at '/' (and on Windows at '\').
[[nodiscard]] std::u16string ApplicationTitleFromPath(std::u16string_view executablePath, const LowerCase& lowerCase);

// The error box's text: the message with a full stop appended when it is
// not empty and its last character sorts after the full stop.
[[nodiscard]] std::u16string WithFullStop(std::u16string_view message);

// The about message, in UTF-8: three lines joined by CR LF, with no line
// break after the last.
[[nodiscard]] std::string AboutText();

// The tool tip of the tab "Raw", in UTF-8: the code page that the view
// reads the bytes in, and whether the window reads hex dumps.
[[nodiscard]] std::string RawPageToolTip(std::string_view codePageName, InputMode mode);

}  // namespace lorvane::window
