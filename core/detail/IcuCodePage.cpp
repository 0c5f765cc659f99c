// The code-page backend on ICU, for Linux: the only place that speaks to ICU.

#include "core/detail/IcuCodePage.h"
#include "core/detail/CodePageBackend.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <string>

namespace lorvane::detail {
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

// Types whose converters turn each unit into bytes of its own, with no state
// between units; stateful EBCDIC, the ISO-2022 family and the Unicode
// encodings are left to whole-text conversion.
bool IsStatelessSingleOrDoubleByte(const UConverter* converter)
{
    switch (ucnv_getType(converter)) {
    case UCNV_SBCS:
    case UCNV_DBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_US_ASCII:
        return ucnv_getMaxCharSize(converter) <= 2;
    default:
        return false;
    }
}

CodePageKind KindOf(const UConverter* converter)
{
    if (ucnv_getType(converter) == UCNV_UTF8) return CodePageKind::Utf8;
    return IsStatelessSingleOrDoubleByte(converter) ? CodePageKind::SingleOrDoubleByte : CodePageKind::Other;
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

struct Closer {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

using Converter = std::unique_ptr<UConverter, Closer>;

// Null when ICU does not know the name. ICU opens its default converter for
// an empty one, which no caller means.
Converter OpenConverter(std::string_view name)
{
    if (name.empty()) return nullptr;
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(std::string(name).c_str(), &error));
    return U_SUCCESS(error) ? std::move(converter) : nullptr;
}

class IcuCodePage final : public CodePageBackend {
public:
    explicit IcuCodePage(Converter converter) : m_converter(std::move(converter)), m_kind(KindOf(m_converter.get())) {}

    CodePageKind Kind() const override { return m_kind; }

    std::string FromWide(std::u16string_view wide) const override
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

    std::u16string ToWide(std::string_view narrow) const override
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

    UnitBytes BytesOfUnit(char16_t unit) const override
    {
        UConverter* converter = m_converter.get();
        ucnv_resetFromUnicode(converter);
        char bytes[8] = {};
        char* out = bytes;
        const UChar* in = &unit;
        UErrorCode error = U_ZERO_ERROR;
        // Not flushed: ICU holds back a unit that it may map together with
        // the next one and writes nothing, so such a unit gets no entry.
        ucnv_fromUnicode(converter, &out, bytes + sizeof bytes, &in, in + 1, nullptr, false, &error);
        const auto length = out - bytes;
        if (U_FAILURE(error) || length < 1 || length > 2) return {};
        return {static_cast<std::uint8_t>(length), {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1])}};
    }

private:
    Converter m_converter;
    CodePageKind m_kind;
};

}  // namespace

std::unique_ptr<CodePageBackend> OpenCodePageBackend(std::string_view name)
{
    Converter converter = OpenConverter(name);
    if (!converter || !SetDefaultCharacters(converter.get())) return nullptr;
    return std::make_unique<IcuCodePage>(std::move(converter));
}

bool IsLegacyCodeset(std::string_view codeset)
{
    const Converter converter = OpenConverter(codeset);
    if (!converter) return false;
    const UConverterType type = ucnv_getType(converter.get());
    return type != UCNV_UTF8 && type != UCNV_US_ASCII;
}

}  // namespace lorvane::detail
