#pragma once

#include "core/NarrowCodePage.h"

#include <cstddef>
#include <optional>
#include <string_view>

// What the filter needs of its platform: its standard streams as bytes, the
// code page it writes in when none is named, and the names of code pages.
// PosixPlatform.cpp and WindowsPlatform.cpp implement it; CMake builds the
// one for the platform.
namespace lorvane::cli {

// Makes standard input and output carry every byte as it is, with no line
// ends translated and no end-of-file character.
void UseBinaryStreams();

// Reads at most `size` bytes of standard input into `data`, going on after
// interruptions: the count read, 0 at the end of the input, -1 when reading
// fails.
[[nodiscard]] std::ptrdiff_t ReadStandardInput(char* data, std::size_t size);

// Writes every byte to standard output. False when writing fails.
[[nodiscard]] bool WriteStandardOutput(std::string_view bytes);

// The code page that --code-page names; empty when the platform knows no
// code page of that name.
[[nodiscard]] std::optional<NarrowCodePage> OpenNamedCodePage(std::string_view name);

// The code page the output is read in where none is named.
[[nodiscard]] NarrowCodePage DefaultCodePage();

// The lines of --help that say which code page that is.
[[nodiscard]] std::string_view DefaultCodePageUsage();

}  // namespace lorvane::cli
