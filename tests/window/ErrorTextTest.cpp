/*
 * Checks the message and kind read from a caught exception, and the startup failure text composed
 * from such strings.
 */
#include "window/ErrorText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace lorvane::window;

// Not derived from std::exception, so it has no what() to read.
struct Unusual {};

// Copies the error by its static type, so pass the concrete type, not a base reference.
template <class Error>
std::exception_ptr Caught(Error error)
{
    return std::make_exception_ptr(error);
}

TEST(ErrorText, MessageAndKindOfAStandardError)
{
    const std::exception_ptr error = Caught(std::runtime_error("Cannot open clipboard"));
    EXPECT_EQ(ErrorMessage(error), "Cannot open clipboard");
    EXPECT_EQ(ErrorKind(error), "std::runtime_error");
}

TEST(ErrorText, AnErrorOfAnotherTypeIsNamedButHasNoMessageOfItsOwn)
{
    const std::exception_ptr error = Caught(Unusual{});
    EXPECT_EQ(ErrorMessage(error), "An unknown error occurred");
    EXPECT_EQ(ErrorKind(error), "(anonymous namespace)::Unusual");
}

TEST(ErrorText, StartupFailureNamesKindAndModuleAndEndsTheMessageWithAFullStop)
{
    EXPECT_EQ(StartupFailureText(u"std::bad_alloc", u"Lorvane.exe", u"std::bad_alloc"),
              u"Exception std::bad_alloc in module Lorvane.exe while the main window was built.\nstd::bad_alloc.");
    // A message already ending in "!" gets no full stop added.
    EXPECT_EQ(StartupFailureText(u"K", u"m", u"Stopped!"),
              u"Exception K in module m while the main window was built.\nStopped!");
}

}  // namespace
