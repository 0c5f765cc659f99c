#include "qt/shell/ErrorText.h"

#include "window/ApplicationText.h"
#include "window/ErrorText.h"

namespace lorvane::qt::shell {

namespace {

std::u16string_view Utf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString FromUtf16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString ApplicationTitleFromPath(const QString& executablePath)
{
    return FromUtf16(lorvane::window::ApplicationTitleFromPath(Utf16(executablePath), [](std::u16string_view text) {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdU16String();
    }));
}

QString WithFullStop(const QString& message) { return FromUtf16(lorvane::window::WithFullStop(Utf16(message))); }

QString ErrorMessage(const std::exception_ptr& error)
{
    return QString::fromStdString(lorvane::window::ErrorMessage(error));
}

QString StartupFailureText(const std::exception_ptr& error, const QString& module)
{
    const QString kind = QString::fromStdString(lorvane::window::ErrorKind(error));
    return FromUtf16(lorvane::window::StartupFailureText(Utf16(kind), Utf16(module), Utf16(ErrorMessage(error))));
}

}  // namespace lorvane::qt::shell
