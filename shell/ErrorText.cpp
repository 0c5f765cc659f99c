/*
 * Makes display text from the executable's path and from caught exceptions, which are rethrown
 * here to learn their message or type.
 */
#include "shell/ErrorText.h"

#include <QFileInfo>

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

QString ApplicationTitleFromPath(const QString& executablePath)
{
    const QString fileName = QFileInfo(executablePath).fileName();
    // Without a full stop indexOf gives -1, and left(-1) keeps the whole name. "FooBar.x.bin"
    // becomes "Foobar".
    const QString title = fileName.left(fileName.indexOf(u'.'));
    return title.left(1) + title.mid(1).toLower();
}

QString WithFullStop(const QString& message)
{
    // Compared by character code: "Done!" stays as it is, while a letter, digit or '?' at the end
    // gets the stop.
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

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
        // The type_info outlives the handler, so the pointer stays valid after it.
        type = &typeid(e);
    } catch (...) {
        type = abi::__cxa_current_exception_type();
    }
    if (!type) return QStringLiteral("unknown");
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : type->name());
}
