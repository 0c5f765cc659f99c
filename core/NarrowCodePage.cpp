#include "core/NarrowCodePage.h"

#include "core/AnsiCodePage.h"
#include "core/HexBlocks.h"
#include "core/UnitTable.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <clocale>
#include <langinfo.h>
#include <stdexcept>

namespace lorvane {
namespace {

constexpr UChar ReplacementCharacter = 0xFFFD;

bool IsUnicodeEncoding(const UConverter* converter)
{
    switch (ucnv_getType(converter)) {
    case UCNV_UTF8:
    case UCNV_CESU8:
    case UCNV_UTF16:
    case UCNV_UTF16_BigEndian:
    case UCNV_UTF16_LittleEndian:
    case UCNV_UTF32:
    case UCNV_UTF32_BigEndian:
    case UCNV_UTF32_LittleEndian:
    case UCNV_UTF7:
    case UCNV_IMAP_MAILBOX:
    case UCNV_SCSU:
    case UCNV_BOCU1:
        return true;
    default:
        return false;
    }
}

// ICU's own substitute when decoding is the code page's control character
// 0x1A; a byte that does not decode is shown as U+FFFD instead.
void WriteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                               UConverterCallbackReason reason, UErrorCode* error)
{
    if (reason > UCNV_IRREGULAR) return;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &ReplacementCharacter, 1, 0, error);
}

// ICU's substitute callback drops default-ignorable units it cannot map;
// every unit the code page lacks becomes the default character instead.
void WriteDefaultCharacter(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                           UConverterCallbackReason reason, UErrorCode* error)
{
    if (reason > UCNV_IRREGULAR) return;
    *error = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(args, 0, error);
}

// Makes unmappable units come out as the code page's default character
// instead of ICU's substitute 0x1A, and undecodable bytes as U+FFFD. ICU's
// fallback mappings stay off: some of them lead to 0x1A as well.
bool SetDefaultCharacters(UConverter* converter)
{
    UErrorCode error = U_ZERO_ERROR;
    const UChar question = u'?';
    if (IsUnicodeEncoding(converter))
        ucnv_setSubstString(converter, &ReplacementCharacter, 1, &error);
    else
        ucnv_setSubstString(converter, &question, 1, &error);
    ucnv_setFromUCallBack(converter, WriteDefaultCharacter, nullptr, nullptr, nullptr, &error);
    ucnv_setToUCallBack(converter, WriteReplacementCharacter, nullptr, nullptr, nullptr, &error);
    return U_SUCCESS(error);
}

// UTF-16 to UTF-8 as ICU converts it: a surrogate pair is one character, a
// lone surrogate becomes U+FFFD. Written here rather than by ICU's
// u_strToUTF8WithSub, which the conversion benchmark's Utf8Writer runs find
// slower.
std::string EncodeUtf8(std::u16string_view wide)
{
    std::string narrow(3 * wide.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(narrow.data());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        std::uint32_t c = wide[i];
        if (c < 0x80) {
            *out++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00u);
            *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            if (c >= 0xD800 && c <= 0xDFFF) c = ReplacementCharacter;
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    narrow.resize(static_cast<std::size_t>(out - reinterpret_cast<unsigned char*>(narrow.data())));
    return narrow;
}

bool IsAscii(std::u16string_view wide)
{
    return std::all_of(wide.begin(), wide.end(), [](char16_t unit) { return unit < 0x80; });
}

std::string NarrowAsciiText(std::u16string_view wide)
{
    std::string narrow(wide.size(), '\0');
    for (std::size_t i = detail::blocks::NarrowAscii(wide.data(), wide.size(), narrow.data()); i < wide.size(); ++i)
        narrow[i] = static_cast<char>(wide[i]);
    return narrow;
}

// The code page of that name, else UTF-8, which ICU always has short of
// running out of memory.
NarrowCodePage OpenOrUtf8(std::string_view name)
{
    if (auto codePage = NarrowCodePage::Open(name)) return std::move(*codePage);
    if (auto utf8 = NarrowCodePage::Open("UTF-8")) return std::move(*utf8);
    throw std::runtime_error("ICU cannot open the UTF-8 converter");
}

}  // namespace

void NarrowCodePage::Closer::operator()(UConverter* converter) const { ucnv_close(converter); }

NarrowCodePage::NarrowCodePage(std::string name, UConverter* converter)
    : m_name(std::move(name)), m_converter(converter)
{
}

NarrowCodePage::NarrowCodePage(NarrowCodePage&&) noexcept = default;
NarrowCodePage& NarrowCodePage::operator=(NarrowCodePage&&) noexcept = default;
NarrowCodePage::~NarrowCodePage() = default;

std::optional<NarrowCodePage> NarrowCodePage::Open(std::string_view name)
{
    if (name.empty()) return std::nullopt;
    std::string ownName(name);
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(ownName.c_str(), &error);
    if (U_FAILURE(error)) return std::nullopt;
    NarrowCodePage codePage(std::move(ownName), converter);
    if (!SetDefaultCharacters(converter)) return std::nullopt;
    codePage.m_utf8 = ucnv_getType(converter) == UCNV_UTF8;
    std::u16string ascii(128, u'\0');
    std::string asciiBytes(128, '\0');
    for (int c = 0; c < 128; ++c) ascii[c] = static_cast<char16_t>(c), asciiBytes[c] = static_cast<char>(c);
    codePage.m_asciiAsItself = codePage.ConvertWithIcu(ascii) == asciiBytes;
    return codePage;
}

NarrowCodePage NarrowCodePage::FromLocale() { return OpenOrUtf8(LocaleCodesetName()); }

NarrowCodePage NarrowCodePage::AnsiOfLocale()
{
    return OpenOrUtf8(NarrowCodePageNameFor(LocaleName(), LocaleCodesetName()));
}

std::string NarrowCodePage::FromWide(std::u16string_view wide) const
{
    if (m_asciiAsItself && IsAscii(wide)) return NarrowAsciiText(wide);
    return m_utf8 ? EncodeUtf8(wide) : ConvertWithIcu(wide);
}

detail::UnitTable* NarrowCodePage::Units() const
{
    if (!m_unitsLookedUp) {
        m_units = detail::UnitTable::For(m_converter.get());
        m_unitsLookedUp = true;
    }
    return m_units.get();
}

std::string NarrowCodePage::ConvertWithIcu(std::u16string_view wide) const
{
    UConverter* converter = m_converter.get();
    const auto length = static_cast<int32_t>(wide.size());
    std::string narrow(UCNV_GET_MAX_BYTES_FOR_STRING(length, ucnv_getMaxCharSize(converter)), '\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t written = ucnv_fromUChars(converter, narrow.data(), static_cast<int32_t>(narrow.size()),
                                            wide.data(), length, &error);
    if (U_FAILURE(error)) return {};
    narrow.resize(static_cast<std::size_t>(written));
    return narrow;
}

std::u16string NarrowCodePage::ToWide(std::string_view narrow) const
{
    UConverter* converter = m_converter.get();
    const auto length = static_cast<int32_t>(narrow.size());
    std::u16string wide(2 * narrow.size() + 2, u'\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t written = ucnv_toUChars(converter, wide.data(), static_cast<int32_t>(wide.size()),
                                          narrow.data(), length, &error);
    if (U_FAILURE(error)) return {};
    wide.resize(static_cast<std::size_t>(written));
    return wide;
}

std::string LocaleName()
{
    const char* name = std::setlocale(LC_CTYPE, nullptr);
    return name ? name : "";
}

std::string LocaleCodesetName()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset ? codeset : "";
}

}  // namespace lorvane
