// The code pages of lorvane-convert, which loads nothing of ICU at start-up:
// it opens ICU's code pages, in a plugin of their own (IcuPlugin.h), the
// first time a code page needs them. UTF-8 and ASCII, the codesets of nearly
// every locale, write ASCII without it.

#include "core/detail/IcuOnDemand.h"

#include "core/detail/CodePageBackend.h"
#include "core/detail/IcuCodePage.h"
#include "core/detail/IcuPlugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

namespace lorvane::detail {
namespace {

// Where the plugin is installed, from where the program is: the dynamic
// loader puts the program's folder for $ORIGIN.
constexpr const char* PluginPath = "$ORIGIN/" LORVANE_ICU_PLUGIN_FROM_PROGRAM;

const LorvaneIcuPlugin& OpenPlugin()
{
    void* library = dlopen(PluginPath, RTLD_LAZY | RTLD_LOCAL);
    using Entry = const LorvaneIcuPlugin* (*)();
    const auto entry = library ? reinterpret_cast<Entry>(dlsym(library, IcuPluginEntry)) : nullptr;
    if (!entry) throw std::runtime_error(std::string("cannot load ICU's code pages: ") + dlerror());
    return *entry();
}

// Opened once, and open until the process ends.
const LorvaneIcuPlugin& Plugin()
{
    static const LorvaneIcuPlugin& plugin = OpenPlugin();
    return plugin;
}

void CheckMemory(bool completed)
{
    if (!completed) throw std::bad_alloc();
}

struct PluginCloser {
    void operator()(LorvaneIcuCodePage* codePage) const { Plugin().close(codePage); }
};

using PluginHandle = std::unique_ptr<LorvaneIcuCodePage, PluginCloser>;

// A code page of the plugin; its results are copied out before the next call.
class PluginCodePage final : public CodePageBackend {
public:
    explicit PluginCodePage(PluginHandle codePage)
        : m_codePage(std::move(codePage)), m_kind(static_cast<CodePageKind>(Plugin().kind(m_codePage.get())))
    {
    }

    CodePageKind Kind() const override { return m_kind; }

    std::string FromWide(std::u16string_view wide) const override
    {
        const char* narrow = nullptr;
        std::size_t length = 0;
        CheckMemory(Plugin().fromWide(m_codePage.get(), wide.data(), wide.size(), &narrow, &length));
        return {narrow, length};
    }

    std::u16string ToWide(std::string_view narrow) const override
    {
        const char16_t* wide = nullptr;
        std::size_t length = 0;
        CheckMemory(Plugin().toWide(m_codePage.get(), narrow.data(), narrow.size(), &wide, &length));
        return {wide, length};
    }

    UnitBytes BytesOfUnit(char16_t unit) const override
    {
        UnitBytes unitBytes;
        unitBytes.length = Plugin().bytesOfUnit(m_codePage.get(), unit, unitBytes.bytes);
        return unitBytes;
    }

private:
    PluginHandle m_codePage;
    CodePageKind m_kind;
};

// The names of UTF-8 and ASCII answered here, as locales give their codesets
// and as users write them; ICU opens each as its UTF-8 or US-ASCII converter.
// Any other spelling goes to ICU from the start.
struct KnownCodePage {
    std::string_view name;
    CodePageKind kind;
};

constexpr KnownCodePage KnownCodePages[] = {
    {"UTF-8", CodePageKind::Utf8},
    {"UTF8", CodePageKind::Utf8},
    {"ANSI_X3.4-1968", CodePageKind::SingleOrDoubleByte},
    {"US-ASCII", CodePageKind::SingleOrDoubleByte},
    {"ASCII", CodePageKind::SingleOrDoubleByte},
};

// ICU matches names without regard to the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

constexpr char16_t ReplacementCharacter = 0xFFFD;

bool IsAscii(std::u16string_view wide)
{
    return std::all_of(wide.begin(), wide.end(), [](char16_t unit) { return unit < 0x80; });
}

// UTF-8 or ASCII: each writes an ASCII unit as its own byte, and ASCII a
// unit outside it as '?'; ASCII reads its bytes as themselves, and a byte
// above 0x7F, which it lacks, as U+FFFD, as ICU's converter does. Texts with
// other units, which ASCII's table leaves to FromWide only for surrogates,
// and UTF-8's narrow text, go to ICU's code page of the same name, opened
// when first needed.
class DeferredCodePage final : public CodePageBackend {
public:
    DeferredCodePage(std::string name, CodePageKind kind) : m_name(std::move(name)), m_kind(kind) {}

    CodePageKind Kind() const override { return m_kind; }

    std::string FromWide(std::u16string_view wide) const override
    {
        if (!IsAscii(wide)) return Icu().FromWide(wide);
        std::string narrow(wide.size(), '\0');
        std::transform(wide.begin(), wide.end(), narrow.begin(), [](char16_t unit) { return static_cast<char>(unit); });
        return narrow;
    }

    std::u16string ToWide(std::string_view narrow) const override
    {
        if (m_kind != CodePageKind::SingleOrDoubleByte) return Icu().ToWide(narrow);
        std::u16string wide(narrow.size(), u'\0');
        std::transform(narrow.begin(), narrow.end(), wide.begin(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : ReplacementCharacter;
        });
        return wide;
    }

    // Asked of ASCII alone, which writes every unit outside it as its
    // default character; its table is filled 256 units at a time.
    UnitBytes BytesOfUnit(char16_t unit) const override
    {
        if (m_kind != CodePageKind::SingleOrDoubleByte) return {};
        return {1, {static_cast<std::uint8_t>(unit < 0x80 ? unit : '?'), 0}};
    }

private:
    const CodePageBackend& Icu() const
    {
        if (!m_icu) m_icu = OpenIcuPluginCodePage(m_name);
        if (!m_icu) throw std::runtime_error("ICU has no code page '" + m_name + "'");
        return *m_icu;
    }

    std::string m_name;
    CodePageKind m_kind;
    mutable std::unique_ptr<CodePageBackend> m_icu;
};

}  // namespace

std::unique_ptr<CodePageBackend> OpenIcuPluginCodePage(std::string_view name)
{
    LorvaneIcuCodePage* opened = nullptr;
    CheckMemory(Plugin().open(name.data(), name.size(), &opened));
    PluginHandle codePage(opened);
    return codePage ? std::make_unique<PluginCodePage>(std::move(codePage)) : nullptr;
}

std::unique_ptr<CodePageBackend> OpenCodePageBackend(std::string_view name)
{
    for (const KnownCodePage& known : KnownCodePages) {
        if (SameName(name, known.name)) return std::make_unique<DeferredCodePage>(std::string(name), known.kind);
    }
    return OpenIcuPluginCodePage(name);
}

bool IsLegacyCodeset(std::string_view codeset)
{
    bool legacy = false;
    CheckMemory(Plugin().isLegacyCodeset(codeset.data(), codeset.size(), &legacy));
    return legacy;
}

}  // namespace lorvane::detail
