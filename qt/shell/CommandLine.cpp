#include "qt/shell/CommandLine.h"

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace lorvane::qt::shell {

namespace {

constexpr char ProgramName[] = "lorvane";

// clang-format off
constexpr window::ToolkitOption Options[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true},
    {"session", true}, {"style", true}, {"stylesheet", true}, {"display", true}, {"geometry", true},
    {"title", true}, {"icon", true}, {"name", true}, {"visual", true}, {"reverse", false},
    {"widgetcount", false}, {"testability", false}, {"nograb", false}, {"dograb", false}};
// clang-format on

void Print(std::FILE* stream, const std::string& utf8)
{
    const QByteArray bytes = QString::fromStdString(utf8).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace

std::span<const window::ToolkitOption> QtOptions() { return Options; }

window::StartRequest ReadCommandLine(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    window::StartRequest start = window::ReadCommandLine(arguments, ProgramName, {Options, QtOptionsNote});
    if (start.codePage) return start;
    if (start.request == window::CommandLine::Request::UsageError)
        Print(stderr, window::UsageErrorLine(ProgramName, start.shown));
    else
        Print(stdout, start.shown);
    return start;
}

}  // namespace lorvane::qt::shell
