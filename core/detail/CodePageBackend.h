#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The platform's side of NarrowCodePage. NarrowCodePage does on every
// platform what needs no platform: the ASCII and UTF-8 shortcuts, the
// unit-by-unit table and its loops, the lenient UTF-8 reading. For the rest
// it asks a backend. A platform implements the backend, and the three
// functions after it, in one source file that CMake builds for it
// (IcuCodePage.cpp on Linux, WindowsCodePage.cpp on Windows), with the
// locale's names in another on Linux (AnsiCodePage.cpp). lorvane-convert
// has a backend of its own, IcuOnDemand.cpp, which loads ICU only when a
// code page needs it.
namespace lorvane::detail {

// What NarrowCodePage may do for a code page without the backend.
enum class CodePageKind {
    // UTF-8: NarrowCodePage writes it itself, and strict UTF-8 passes as it is.
    Utf8,
    // A stateless code page that writes every unit as one or two bytes of
    // its own (windows-1252, windows-936, Shift_JIS): NarrowCodePage converts
    // unit by unit through a table that it fills from BytesOfUnit.
    SingleOrDoubleByte,
    // Anything else (GB18030, EUC-JP, ISO-2022-JP, UTF-16, EBCDIC with shift
    // states): every text goes to FromWide whole.
    Other,
};

// The bytes of one unit: `length` of them, one or two; a length of zero
// means that the unit has no plain entry.
struct UnitBytes {
    std::uint8_t length = 0;
    std::uint8_t bytes[2] = {};
};

// One opened code page. Serves one thread at a time; a backend may keep a
// converter's state between calls as long as every call gives the same
// result for the same argument.
class CodePageBackend {
public:
    virtual ~CodePageBackend() = default;

    [[nodiscard]] virtual CodePageKind Kind() const = 0;

    // Converts every unit of `wide`, as the platform converts a whole text.
    // The length counts, not a terminator: a zero unit becomes a zero byte
    // and the units after it are converted too. A unit the code page cannot
    // represent becomes what the platform substitutes: a best-fit look-alike
    // where the platform defines one, else the code page's default character
    // ('?' in a single- or double-byte code page, U+FFFD in UTF-8), never a
    // control character such as 0x1A. A lone surrogate is such a unit.
    // Empty when the platform reports the conversion as failed.
    [[nodiscard]] virtual std::string FromWide(std::u16string_view wide) const = 0;

    // Converts narrow text to UTF-16; bytes that do not decode become a
    // replacement character (U+FFFD where the platform lets the caller choose).
    [[nodiscard]] virtual std::u16string ToWide(std::string_view narrow) const = 0;

    // Asked only where Kind() is SingleOrDoubleByte, at most once per unit,
    // and never for a surrogate: the bytes that FromWide writes for `unit`
    // wherever the unit stands in a text, whatever stands around it. A
    // substitute (look-alike or default character) is such an entry when
    // FromWide writes it for the unit alone and in any text alike. No plain
    // entry when the code page may write the unit together with a neighbour
    // (a base letter that a following mark joins into one character), when
    // it takes more than two bytes, or when the platform cannot convert it on
    // its own.
    [[nodiscard]] virtual UnitBytes BytesOfUnit(char16_t unit) const = 0;
};

// The code page of that name; null when the platform has none of that name,
// or cannot convert to it as FromWide must. Knows at least "UTF-8" and the
// Windows code pages' names "windows-1252", "windows-936" and the like.
[[nodiscard]] std::unique_ptr<CodePageBackend> OpenCodePageBackend(std::string_view name);

// The name of the code page that a terminal or a pipe of this process
// expects, for Open. May name one the platform cannot open: the caller then
// takes UTF-8.
[[nodiscard]] std::string LocaleCodePageName();

// The name of the process locale's ANSI code page, the narrow code page of
// the window, for Open. As LocaleCodePageName, may name one the platform
// cannot open.
[[nodiscard]] std::string AnsiCodePageName();

}  // namespace lorvane::detail
