#include "qt/shell/CommandLine.h"

#include "core/ExitCodes.h"
#include "core/UsageErrors.h"
#include "res/Version.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>
#include <string>

namespace lorvane::qt::shell {

namespace {

constexpr char ProgramName[] = "lorvane";

// The options that QGuiApplication, QApplication and the X11 platform take
// out of the command line, with a value and without.
constexpr const char* QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "title", "icon",
    "name", "visual"};
constexpr const char* QtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb"};

void AcceptQtOptions(QCommandLineParser& parser)
{
    const auto accept = [&](const char* name, const QString& valueName) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : QtOptionsWithValue) accept(name, QStringLiteral("value"));
    for (const char* name : QtFlags) accept(name, QString());
}

void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

StartRequest Fail(const QString& message)
{
    Print(stderr, QStringLiteral("%1: %2\n").arg(QLatin1String(ProgramName), message));
    return {.codePage = std::nullopt, .exitCode = UsageExitCode};
}

// The program's options and Qt's, ready to parse or to describe.
class Options {
public:
    Options()
    {
        // Qt's options are words after a single dash: -platform, -display.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Decodes the hex dump on the clipboard and shows its bytes as text in a narrow\n"
                           "code page (tab \"Raw\") and read as UTF-8 (tab \"UTF8 Decode\"). Qt's own options\n"
                           "(-platform, -display, ...) are taken as well."));
        parser.addOptions({help, version, codePage, dump});
        AcceptQtOptions(parser);
    }

    [[nodiscard]] bool TakesValue(const QString& name) const
    {
        return codePage.names().contains(name) ||
               std::ranges::any_of(QtOptionsWithValue, [&](const char* qt) { return name == QLatin1String(qt); });
    }

    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this text.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version.")};
    const QCommandLineOption codePage{
        QStringLiteral("code-page"),
        QStringLiteral("The code page that \"Raw\" reads the bytes in (windows-1251, GBK, UTF-8, ...); "
                       "by default the locale's ANSI code page."),
        QStringLiteral("NAME")};
    const QCommandLineOption dump{
        QStringLiteral("dump"),
        QStringLiteral("Read the clipboard's text as a hex dump of many lines, as xxd, hexdump -C, od, "
                       "tcpdump -x/-X and tshark -x print it or a hex view copies it, or as the C arrays, "
                       "escaped strings and colon- or tab-separated pairs that analysers copy: offsets, "
                       "packet headers, ASCII columns and tshark's panes other than the frame's are not "
                       "read, and \"*\" lines stand for the line above repeated. Takes texts shorter than "
                       "65536 characters. "
                       "Both tabs show every byte, so that a whole frame reads as the text it carries: a "
                       "zero byte, a control character, a byte that is no character of the code page and "
                       "each byte of a bad UTF-8 form show as '.'; each packet starts a new line.")};
};

// The option that `argument` names: without its dashes and a value after "=".
QString OptionName(const QString& argument)
{
    return argument.mid(argument.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0);
}

// The first option of `arguments` that the parser refused, in the wording
// of both programs (core/UsageErrors.h) and as the user typed it: one it
// does not know, one given a value that it takes none, or one that takes a
// value and has none.
QString RefusedOption(const Options& options, const QStringList& arguments)
{
    const QStringList unknown = options.parser.unknownOptionNames();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") break;
        if (!argument.startsWith(u'-') || argument == u"-") continue;
        const QString name = OptionName(argument);
        const bool valueGiven = argument.contains(u'=');
        if (unknown.contains(name) || (valueGiven && !options.TakesValue(name)))
            return Text(UnknownOptionText(argument.toStdString()));
        if (!valueGiven && options.TakesValue(name) && ++i == arguments.size())
            return Text(MissingValueText(argument.toStdString()));
    }
    return options.parser.errorText();
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    Options options;
    QCommandLineParser& parser = options.parser;
    if (!parser.parse(arguments))
        return {CommandLine::Request::UsageError, std::nullopt, RefusedOption(options, arguments)};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Request::UsageError, std::nullopt,
                Text(UnexpectedArgumentText(parser.positionalArguments().constFirst().toStdString()))};
    if (parser.isSet(options.help)) return {CommandLine::Request::ShowUsage, std::nullopt, {}};
    if (parser.isSet(options.version)) return {CommandLine::Request::ShowVersion, std::nullopt, {}};
    CommandLine asked;
    if (parser.isSet(options.codePage)) asked.codePageName = parser.value(options.codePage).toStdString();
    if (parser.isSet(options.dump)) asked.inputMode = window::InputMode::HexDump;
    return asked;
}

// The parser names the executable in its usage line only once an
// application object exists.
QString UsageText()
{
    QString text = Options().parser.helpText();
    const QString usage = QStringLiteral("Usage: %1 [options]").arg(QLatin1String(ProgramName));
    return text.replace(0, text.indexOf(u'\n'), usage);
}

StartRequest ReadCommandLine(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine asked = ParseCommandLine(arguments);
    switch (asked.request) {
    case CommandLine::Request::UsageError:
        return Fail(asked.error);
    case CommandLine::Request::ShowUsage:
        Print(stdout, UsageText());
        return {};
    case CommandLine::Request::ShowVersion:
        Print(stdout, QStringLiteral("%1 " LORVANE_PRODUCT_VERSION "\n").arg(QLatin1String(ProgramName)));
        return {};
    case CommandLine::Request::Start:
        break;
    }
    if (!asked.codePageName) return {NarrowCodePage::AnsiOfLocale(), asked.inputMode};
    if (auto chosen = NarrowCodePage::Open(*asked.codePageName)) return {std::move(chosen), asked.inputMode};
    return Fail(Text(UnknownCodePageText(*asked.codePageName)));
}

}  // namespace lorvane::qt::shell
