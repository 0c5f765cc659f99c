#pragma once

#include "cli/Output.h"

#include <string>
#include <string_view>

namespace lorvane {
class NarrowCodePage;
}

namespace lorvane::cli {

// The UTF-8 rendering of bytes that come in pieces: read as the
// conversion's lenient UTF-8 and converted to the narrow code page, empty
// when a form anywhere is malformed or cut short, so nothing of it can be
// written before the last piece.
class StreamedUtf8Rendering {
public:
    explicit StreamedUtf8Rendering(const NarrowCodePage& codePage) : m_codePage(codePage) {}

    // False when the rendering cannot be held.
    [[nodiscard]] bool Add(std::string_view bytes);

    // Writes the rendering of all the bytes added; false when writing fails.
    [[nodiscard]] bool WriteTo(int fd);

private:
    [[nodiscard]] bool Convert(std::u16string_view units);

    const NarrowCodePage& m_codePage;
    std::string m_formStart;  // the start of a form that the next piece ends
    std::u16string m_units;
    char16_t m_highSurrogate = 0;  // converted with the unit after it
    bool m_failed = false;
    HeldOutput m_output;
};

}  // namespace lorvane::cli
