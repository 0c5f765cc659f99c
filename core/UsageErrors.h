#pragma once

#include <string>
#include <string_view>

// The usage errors of Lorvane's programs, in the one wording both use: each
// is the line after "<program>: " on standard error, before the program
// ends with UsageExitCode (ExitCodes.h). Options and arguments are quoted
// as the user typed them.
namespace lorvane {

[[nodiscard]] inline std::string UnknownOptionText(std::string_view option)
{
    return "unknown option '" + std::string(option) + "'";
}

[[nodiscard]] inline std::string MissingValueText(std::string_view option)
{
    return "option '" + std::string(option) + "' needs a value";
}

[[nodiscard]] inline std::string UnexpectedArgumentText(std::string_view argument)
{
    return "unexpected argument '" + std::string(argument) + "'";
}

[[nodiscard]] inline std::string UnknownCodePageText(std::string_view name)
{
    return "unknown code page '" + std::string(name) + "'";
}

}  // namespace lorvane
