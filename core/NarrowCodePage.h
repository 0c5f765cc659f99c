#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct UConverter;

namespace lorvane {

namespace detail {
class UnitTable;
}

// An 8-bit (single- or double-byte) code page, converting between its narrow
// text and UTF-16. The converter is opened once and reused; one object serves
// one thread at a time.
class NarrowCodePage {
public:
    // Empty when ICU does not know the name.
    [[nodiscard]] static std::optional<NarrowCodePage> Open(std::string_view name);

    // The code page named by the process locale's codeset, UTF-8 when ICU
    // does not know it: what a terminal or a pipe of that locale expects.
    [[nodiscard]] static NarrowCodePage FromLocale();

    // The process locale's ANSI code page, as NarrowCodePageNameFor chooses
    // it from the locale's name and codeset.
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

    [[nodiscard]] bool IsUtf8() const { return m_utf8; }

    // This code page's table of units, made at the first call; null when the
    // code page is not a stateless single- or double-byte one.
    [[nodiscard]] detail::UnitTable* Units() const;

private:
    struct Closer {
        void operator()(UConverter* converter) const;
    };

    NarrowCodePage(std::string name, UConverter* converter);

    [[nodiscard]] std::string ConvertWithIcu(std::u16string_view wide) const;

    std::string m_name;
    std::unique_ptr<UConverter, Closer> m_converter;
    // Shortcuts that give ICU's own results: UTF-8 is encoded here, and a
    // code page that writes ASCII as itself takes ASCII text as it is.
    bool m_utf8 = false;
    bool m_asciiAsItself = false;
    // Made at the first rendering that asks for it, so that a code page that
    // only narrows the window's text never fills one.
    mutable std::unique_ptr<detail::UnitTable> m_units;
    mutable bool m_unitsLookedUp = false;
};

// The name ("zh_CN.UTF-8") and the codeset ("UTF-8") of the process locale's
// character handling, as the C library reports them. They are the user's
// once main has called setlocale(LC_ALL, ""), and until Qt starts: Qt may
// change the process locale.
[[nodiscard]] std::string LocaleName();
[[nodiscard]] std::string LocaleCodesetName();

}  // namespace lorvane
