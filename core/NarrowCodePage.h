#pragma once

#include "core/detail/Kernels.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lorvane {

namespace detail {
class CodePageBackend;
class NarrowCharacters;
class UnitTable;
}  // namespace detail

// An 8-bit (single- or double-byte) code page, converting between its narrow
// text and UTF-16 on the platform's conversion (detail/CodePageBackend.h),
// with shortcuts of its own that give the same bytes. Opened once and reused;
// one object serves one thread at a time.
class NarrowCodePage {
public:
    // Empty when the platform does not know the name.
    [[nodiscard]] static std::optional<NarrowCodePage> Open(std::string_view name);

    // The code page that a terminal or a pipe of the process locale expects,
    // UTF-8 when the platform does not know it.
    [[nodiscard]] static NarrowCodePage FromLocale();

    // The process locale's ANSI code page, UTF-8 when the platform does not
    // know it.
    [[nodiscard]] static NarrowCodePage AnsiOfLocale();

    NarrowCodePage(NarrowCodePage&&) noexcept;
    NarrowCodePage& operator=(NarrowCodePage&&) noexcept;
    ~NarrowCodePage();

    [[nodiscard]] const std::string& Name() const { return m_name; }

    // Every unit is converted, zero units included. A unit the code page cannot
    // represent becomes the code page's default character, '?'
    // (U+FFFD for a Unicode code page). Empty when the conversion fails.
    [[nodiscard]] std::string FromWide(std::u16string_view wide) const;

    // Bytes that do not decode become U+FFFD.
    [[nodiscard]] std::u16string ToWide(std::string_view narrow) const;

    // The units of this program's lenient UTF-8 reading of `bytes`
    // (detail/Utf8.h), converted as FromWide converts them; the empty text
    // when the reading fails. `kernels` are the vector instructions it may use.
    [[nodiscard]] std::string FromLenientUtf8(std::string_view bytes,
                                              detail::Kernels kernels = detail::BestKernels()) const;

    [[nodiscard]] bool IsUtf8() const { return m_utf8; }

    // The characters that this code page's narrow text falls into, as the
    // renderings of a dump's bytes read them.
    [[nodiscard]] detail::NarrowCharacters& Characters() const { return *m_characters; }

private:
    NarrowCodePage(std::string name, std::unique_ptr<detail::CodePageBackend> backend);

    // The whole text at once: UTF-8 written here, any other code page by the backend.
    [[nodiscard]] std::string ConvertWhole(std::u16string_view wide) const;

    // FromLenientUtf8's general way: the units read, then converted. Never
    // inlined, so that the shortcuts before it set up no frame of the size of
    // its units' buffer, each page of which the Windows build probes.
    [[gnu::noinline]] [[nodiscard]] std::string ReadAndConvert(std::string_view bytes) const;

    std::string m_name;
    std::unique_ptr<detail::CodePageBackend> m_backend;
    // Shortcuts that give the backend's own results: UTF-8 is encoded here,
    // and a code page that writes ASCII as itself takes ASCII as it is.
    bool m_utf8 = false;
    bool m_asciiAsItself = false;
    // For a single- or double-byte code page; it fills itself as units are met.
    std::unique_ptr<detail::UnitTable> m_units;
    std::unique_ptr<detail::NarrowCharacters> m_characters;
};

}  // namespace lorvane
