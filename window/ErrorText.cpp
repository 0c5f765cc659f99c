/*
 * Turns a captured error into report text by rethrowing it and sorting it in the handlers. The
 * pointer must hold an exception, as rethrow_exception requires.
 */
#include "window/ErrorText.h"

#include "window/ApplicationText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace lorvane::window {

std::string ErrorMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unknown error occurred";
    }
}

std::string ErrorKind(const std::exception_ptr& error)
{
    const std::type_info* type = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The reference is to a polymorphic type, so typeid gives the class that was thrown, not
        // std::exception.
        type = &typeid(e);
    } catch (...) {
        // The runtime knows the current exception's type only while this handler runs.
        type = abi::__cxa_current_exception_type();
    }
    if (!type) return "unknown";
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free; if it fails, the mangled name is returned.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : type->name();
}

std::u16string StartupFailureText(std::u16string_view kind, std::u16string_view module, std::u16string_view message)
{
    return u"Exception " + std::u16string(kind) + u" in module " + std::u16string(module) +
           u" while the main window was built.\n" + WithFullStop(message);
}

}  // namespace lorvane::window
