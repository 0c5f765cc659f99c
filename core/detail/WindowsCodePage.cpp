// The code-page backend on Windows' own conversions, for the Windows build:
// WideCharToMultiByte and MultiByteToWideChar with no flags, so that a unit
// the code page lacks becomes Windows' best-fit look-alike where it has one,
// else the code page's default character. A code page is named by its
// number ("1251"), as "windows-<number>", "cp<number>" or "ibm<number>", or
// by the name Microsoft or ICU gives it ("UTF-8", "GBK", "Shift_JIS",
// "KOI8-R"); names compare as ICU compares them, by their letters and digits
// alone, whatever their case. The code pages it names itself are
// "windows-<number>" ("windows-1252", "windows-936") and "UTF-8".

#include "core/detail/CodePageBackend.h"

#include <windows.h>

#include <charconv>
#include <string>

namespace lorvane::detail {
namespace {

constexpr std::string_view NumberedPrefix = "windows-";
constexpr std::string_view Utf8Name = "UTF-8";

// The code pages Windows has that a name names, each name by its letters
// and digits in lower case: Microsoft's names, and ICU's where they name
// the same code page. The rest go by number.
struct NamedCodePage {
    std::string_view name;
    UINT number;
};
// clang-format off
constexpr NamedCodePage NamedCodePages[] = {
    {"utf8", CP_UTF8},     {"usascii", 20127},    {"ascii", 20127},      {"ansix341968", 20127},
    {"iso88591", 28591},   {"latin1", 28591},     {"iso88592", 28592},   {"iso88593", 28593},
    {"iso88594", 28594},   {"iso88595", 28595},   {"iso88596", 28596},   {"iso88597", 28597},
    {"iso88598", 28598},   {"iso88599", 28599},   {"iso885913", 28603},  {"iso885915", 28605},
    {"koi8r", 20866},      {"koi8u", 21866},      {"shiftjis", 932},     {"sjis", 932},
    {"gbk", 936},          {"gb2312", 936},       {"gb18030", 54936},    {"big5", 950},
    {"ksc56011987", 949},  {"euckr", 51949},      {"eucjp", 20932},      {"johab", 1361},
    {"macintosh", 10000},
};
// clang-format on

// The prefixes before a code page's number.
constexpr std::string_view NumberPrefixes[] = {"windows", "cp", "ibm", ""};

// The name's letters, in lower case, and its digits.
std::string LettersAndDigits(std::string_view name)
{
    std::string kept;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z')
            kept += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            kept += c;
    }
    return kept;
}

// The number that `digits` is wholly; 0, which names no code page, else.
UINT Number(std::string_view digits)
{
    UINT number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// The code page of that name; 0 for any other name.
UINT CodePageNumber(std::string_view name)
{
    const std::string key = LettersAndDigits(name);
    for (const NamedCodePage& named : NamedCodePages)
        if (key == named.name) return named.number;
    for (const std::string_view prefix : NumberPrefixes)
        if (key.starts_with(prefix) && key.size() > prefix.size())
            return Number(std::string_view(key).substr(prefix.size()));
    return 0;
}

std::string CodePageName(UINT number)
{
    return number == CP_UTF8 ? std::string(Utf8Name) : std::string(NumberedPrefix) + std::to_string(number);
}

// Whether Windows converts to and from the code page with no flags. Rules
// out the values that stand for another code page (CP_ACP, CP_OEMCP,
// CP_MACCP, CP_THREAD_ACP) and those Windows does not convert to, such as
// UTF-16's 1200.
bool IsConvertible(UINT number)
{
    CPINFOEXW info;
    return number > CP_THREAD_ACP && IsValidCodePage(number) && GetCPInfoExW(number, 0, &info);
}

CodePageKind KindOf(UINT number)
{
    if (number == CP_UTF8) return CodePageKind::Utf8;
    CPINFOEXW info;
    GetCPInfoExW(number, 0, &info);
    // Longer characters come only from code pages with shift states or
    // four-byte forms (ISO-2022, HZ, ISCII, UTF-7, GB18030).
    return info.MaxCharSize <= 2 ? CodePageKind::SingleOrDoubleByte : CodePageKind::Other;
}

class WindowsCodePage final : public CodePageBackend {
public:
    explicit WindowsCodePage(UINT number) : m_number(number), m_kind(KindOf(number)) {}

    CodePageKind Kind() const override { return m_kind; }

    std::string FromWide(std::u16string_view wide) const override
    {
        if (wide.empty()) return {};
        const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
        const int length = static_cast<int>(wide.size());
        const int size = WideCharToMultiByte(m_number, 0, units, length, nullptr, 0, nullptr, nullptr);
        std::string narrow(static_cast<std::size_t>(size), '\0');
        if (size == 0 || WideCharToMultiByte(m_number, 0, units, length, narrow.data(), size, nullptr, nullptr) != size)
            return {};
        return narrow;
    }

    std::u16string ToWide(std::string_view narrow) const override
    {
        if (narrow.empty()) return {};
        const int length = static_cast<int>(narrow.size());
        const int size = MultiByteToWideChar(m_number, 0, narrow.data(), length, nullptr, 0);
        std::u16string wide(static_cast<std::size_t>(size), u'\0');
        auto* units = reinterpret_cast<wchar_t*>(wide.data());
        if (size == 0 || MultiByteToWideChar(m_number, 0, narrow.data(), length, units, size) != size) return {};
        return wide;
    }

    // Without flags Windows converts each unit on its own, composing none
    // with its neighbours, so the unit's bytes alone are its bytes in any text.
    UnitBytes BytesOfUnit(char16_t unit) const override
    {
        const auto wide = reinterpret_cast<const wchar_t*>(&unit);
        char bytes[4];
        const int length = WideCharToMultiByte(m_number, 0, wide, 1, bytes, sizeof bytes, nullptr, nullptr);
        if (length < 1 || length > 2) return {};
        return {static_cast<std::uint8_t>(length),
                {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(length == 2 ? bytes[1] : 0)}};
    }

private:
    UINT m_number;
    CodePageKind m_kind;
};

// The ANSI code page of the thread's locale, the one CP_THREAD_ACP converts
// with, as Windows resolves it; the system's should Windows not say.
UINT ThreadAnsiCodePage()
{
    CPINFOEXW info;
    return GetCPInfoExW(CP_THREAD_ACP, 0, &info) ? info.CodePage : GetACP();
}

}  // namespace

std::unique_ptr<CodePageBackend> OpenCodePageBackend(std::string_view name)
{
    const UINT number = CodePageNumber(name);
    if (!IsConvertible(number)) return nullptr;
    return std::make_unique<WindowsCodePage>(number);
}

// A console's output code page; without a console, the ANSI one.
std::string LocaleCodePageName()
{
    const UINT console = GetConsoleOutputCP();
    return CodePageName(console ? console : GetACP());
}

std::string AnsiCodePageName() { return CodePageName(ThreadAnsiCodePage()); }

}  // namespace lorvane::detail
