/*
 * Adapts the window library's UTF-16 text functions to QString and draws a message and a type name
 * out of a stored exception. ErrorMessage and ErrorKind look at the exception by rethrowing it, so
 * both need a non-null pointer.
 */
#include "qt/shell/ErrorText.h"

#include "window/ApplicationText.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace lorvane::qt::shell {

namespace {

std::u16string_view Utf16(const QString& text)
{
    // The view borrows the string's buffer and must not outlive it.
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
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unknown error occurred");
    }
}

QString ErrorKind(const std::exception_ptr& error)
{
    const std::type_info* type = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // typeid on the reference gives the thrown type, not std::exception.
        type = &typeid(e);
    } catch (...) {
        // Anything else, such as a thrown int, has no common base to ask, so the C++ runtime names
        // the type.
        type = abi::__cxa_current_exception_type();
    }
    if (!type) return QStringLiteral("unknown");
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result is released with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : type->name());
}

}  // namespace lorvane::qt::shell
