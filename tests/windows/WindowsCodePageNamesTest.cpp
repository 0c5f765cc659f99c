#include "cli/WindowsCodePageNames.h"

#include <gtest/gtest.h>

namespace {

using lorvane::cli::DefaultWindowsCodePageName;
using lorvane::cli::WindowsCodePageName;

// The console's output code page wherever the output goes; the ANSI one
// only without a console, which GetConsoleOutputCP tells by 0.
TEST(DefaultWindowsCodePage, IsTheConsolesOutputCodePageElseTheAnsiOne)
{
    const struct {
        unsigned console;
        unsigned ansi;
        const char* name;
    } cases[] = {
        {866, 1251, "windows-866"},
        {65001, 1252, "UTF-8"},
        {936, 936, "windows-936"},
        {0, 1251, "windows-1251"},
        {0, 65001, "UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultWindowsCodePageName(c.console, c.ansi), c.name) << c.console;
}

TEST(WindowsCodePageName, TakesLinuxNamesAndNumbers)
{
    const struct {
        const char* given;
        const char* name;
    } cases[] = {
        {"windows-1251", "windows-1251"},
        {"Windows-1251", "windows-1251"},
        {"1251", "windows-1251"},
        {"cp936", "windows-936"},
        {"65001", "UTF-8"},
        {"utf-8", "UTF-8"},
        {"UTF8", "UTF-8"},
        {"windows-65001", "UTF-8"},
        {"ISO-8859-1", "windows-28591"},
        {"iso-8859-15", "windows-28605"},
        // Names that give no number are left to the backend, which refuses them.
        {"ISO-8859-12", "ISO-8859-12"},
        {"klingon-1", "klingon-1"},
        {"-1251", "-1251"},
        {"+1251", "+1251"},
        {"1251x", "1251x"},
        {"99999999999", "99999999999"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowsCodePageName(c.given), c.name) << c.given;
}

}  // namespace
