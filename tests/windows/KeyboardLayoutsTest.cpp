// The text boxes' switch of keyboard layouts, run under Wine: it follows the
// code page that the window's text is converted with, the ANSI code page of
// the thread's locale, whatever the system's code page is.

#include "core/NarrowCodePage.h"
#include "win32/KeyboardLayouts.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace lorvane::win32 {
namespace {

// The thread's locale while it lives, as the user's regional format sets it
// for a program's thread at start-up.
class ThreadLocale {
public:
    explicit ThreadLocale(LCID locale) : m_previous(GetThreadLocale()) { SetThreadLocale(locale); }
    ~ThreadLocale() { SetThreadLocale(m_previous); }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    LCID m_previous;
};

// The system's code page stays what it is for the whole run, so it differs
// from the thread's in the rows of one kind or the other.
TEST(KeyboardLayouts, SwitchWhereTheCodePageOfTheThreadsLocaleIsDoubleByte)
{
    const struct {
        LCID locale;
        const char* codePage;
        bool switches;
    } cases[] = {
        {0x0804, "windows-936", true},    // Chinese (Simplified, China)
        {0x0404, "windows-950", true},    // Chinese (Traditional, Taiwan)
        {0x0411, "windows-932", true},    // Japanese (Japan)
        {0x0412, "windows-949", true},    // Korean (Korea)
        {0x0409, "windows-1252", false},  // English (United States)
        {0x0419, "windows-1251", false},  // Russian (Russia)
    };
    for (const auto& c : cases) {
        const ThreadLocale locale(c.locale);
        EXPECT_EQ(NarrowCodePage::AnsiOfLocale().Name(), c.codePage) << std::hex << c.locale;
        EXPECT_EQ(KeyboardLayouts().SwitchesLayouts(), c.switches) << std::hex << c.locale;
    }
}

}  // namespace
}  // namespace lorvane::win32
