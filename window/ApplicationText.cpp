/*
 * Builds the short texts the application shows about itself from arguments and macros, keeping no
 * state. The title leaves case mapping to the caller's lowerCase.
 */
#include "window/ApplicationText.h"

#include "res/Version.h"

namespace lorvane::window {
namespace {

#ifdef _WIN32
constexpr std::u16string_view FolderSeparators = u"\\/";
#else
constexpr std::u16string_view FolderSeparators = u"/";
#endif

}  // namespace

std::u16string ApplicationTitleFromPath(std::u16string_view executablePath, const LowerCase& lowerCase)
{
    const std::size_t folderEnd = executablePath.find_last_of(FolderSeparators);
    std::u16string_view title = folderEnd == std::u16string_view::npos ? executablePath
                                                                        : executablePath.substr(folderEnd + 1);
    // With no full stop, find gives npos and substr keeps the whole name; "MyTool.v2.exe" is cut
    // to "MyTool" and shown as "Mytool".
    title = title.substr(0, title.find(u'.'));
    // A path that ends in a separator, or a name such as ".exe", leaves nothing here, and front()
    // needs a character.
    if (title.empty()) return {};
    return title.front() + lowerCase(title.substr(1));
}

std::u16string WithFullStop(std::u16string_view message)
{
    std::u16string shown(message);
    // "Done!" stays as it is because '!' sorts before the full stop; "Failed" gets one.
    if (!shown.empty() && shown.back() > u'.') shown += u'.';
    return shown;
}

std::string AboutText()
{
    return LORVANE_PRODUCT_NAME " " LORVANE_PRODUCT_VERSION " (Designed for Sniffer Pro/EtherPeek/OmniPeek)\r\n"
                                "Produced by " LORVANE_MAKER_EMAIL "\r\n"
                                "Welcome to visit " LORVANE_WEBSITE;
}

std::string RawPageToolTip(std::string_view codePageName, InputMode mode)
{
    std::string tip = "Code page: " + std::string(codePageName);
    if (mode == InputMode::HexDump) tip += "; reads hex dumps";
    return tip;
}

}  // namespace lorvane::window
