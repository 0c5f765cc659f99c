// Reads a program's window and executable through the Windows interfaces, as
// a test tool or a screen reader would, and prints what it finds as one JSON
// object on standard output:
//
//   WindowProbe window CLASS TITLE   the top-level window, its controls and its thread's tool tips
//   WindowProbe system               the code page, keyboard layouts, resolution and colours Windows gives programs
//   WindowProbe resources EXE        the executable's version record, icon and manifest
//   WindowProbe shortcut LNK         the target, arguments and working folder of a shortcut
//
// and tells a window what Windows tells it when it is moved to a screen of
// another resolution, printing nothing:
//
//   WindowProbe dpi-changed CLASS TITLE DPI
//
// or that the session ends, printing the window's answer and how its
// process ended:
//
//   WindowProbe end-session CLASS TITLE
//
// or runs a command line as Windows runs one that a program registered (an
// uninstaller's), the line as it is, and prints the exit code it ends with;
// with desktop-run, as the desktop starts a program, with no standard
// handles and no console:
//
//   WindowProbe run COMMAND-LINE
//   WindowProbe desktop-run COMMAND-LINE
//
// or watches a window, at each line on standard input printing whether it is
// enabled, who holds the clipboard open, and whether it paints when marked
// for it:
//
//   WindowProbe watch CLASS TITLE
//
// and prints who owns the clipboard (and the owner's class), who holds it
// open and whether it offers text, without opening it:
//
//   WindowProbe clipboard
//
// Exit code 0 when it printed, 1 when the window, the file or the program
// to run is not there, 2 on a wrong command line.

#include <windows.h>

#include <commctrl.h>
#include <shobjidl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A JSON object built member by member.
class JsonObject {
public:
    // A member whose value is JSON already: an object, an array, a number.
    JsonObject& AddJson(std::string_view name, std::string_view json)
    {
        m_text += m_text.empty() ? "{" : ", ";
        m_text += Quoted(name) + ": " + std::string(json);
        return *this;
    }
    JsonObject& Add(std::string_view name, long long value) { return AddJson(name, std::to_string(value)); }
    JsonObject& Add(std::string_view name, bool value) { return AddJson(name, value ? "true" : "false"); }
    JsonObject& Add(std::string_view name, const std::wstring& value) { return AddJson(name, Quoted(Utf8(value))); }

    [[nodiscard]] std::string Text() const { return m_text.empty() ? "{}" : m_text + "}"; }

    static std::string Quoted(std::string_view utf8)
    {
        std::string quoted = "\"";
        for (const char c : utf8) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                quoted += '\\';
                quoted += c;
            } else if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
        return quoted + "\"";
    }

    static std::string Utf8(const std::wstring& wide)
    {
        if (wide.empty()) return {};
        const int length = static_cast<int>(wide.size());
        std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0,
                                                                      nullptr, nullptr)), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                            nullptr);
        return utf8;
    }

private:
    std::string m_text;
};

std::string JsonArray(const std::vector<std::string>& values)
{
    std::string text = "[";
    for (const std::string& value : values) text += (text.size() > 1 ? ", " : "") + value;
    return text + "]";
}

std::string RectJson(const RECT& rect)
{
    return JsonArray({std::to_string(rect.left), std::to_string(rect.top), std::to_string(rect.right),
                      std::to_string(rect.bottom)});
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256];
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

// The window's text through WM_GETTEXT, which Windows carries across
// processes: an edit control's content, a button's caption.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text.resize(copied);
    return text;
}

bool IsCheckBox(HWND window, LONG_PTR style)
{
    if (ClassOf(window) != L"Button") return false;
    const LONG_PTR type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

// An edit control's selection, with the caret at its end, and which of its
// lines are in view.
void AddEditState(JsonObject& json, HWND edit)
{
    // The ends in the result's two halves: the texts tested are shorter than 65536.
    const auto selection = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    RECT view{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&view));
    // The character at the view's bottom left corner tells the last line in view.
    const LRESULT bottom = SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(view.left + 1, view.bottom - 1));
    json.AddJson("selection", JsonArray({std::to_string(LOWORD(selection)), std::to_string(HIWORD(selection))}))
        .Add("lineCount", static_cast<long long>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0)))
        .Add("firstVisibleLine", static_cast<long long>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0)))
        .Add("lastVisibleLine", static_cast<long long>(HIWORD(bottom)));
}

// What every window, top-level or control, reports.
JsonObject WindowJson(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    JsonObject json;
    json.Add("handle", static_cast<long long>(reinterpret_cast<INT_PTR>(window)))
        .Add("class", ClassOf(window))
        .Add("text", TextOf(window))
        .AddJson("rect", RectJson(rect))
        .Add("visible", IsWindowVisible(window) != FALSE)
        .Add("enabled", IsWindowEnabled(window) != FALSE)
        .Add("style", static_cast<long long>(style))
        .Add("exStyle", static_cast<long long>(exStyle));
    if (IsCheckBox(window, style))
        json.Add("checked", SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED);
    if (ClassOf(window) == L"Edit") AddEditState(json, window);
    if (ClassOf(window) == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
        json.Add("icon", SendMessageW(window, STM_GETICON, 0, 0) != 0);
    return json;
}

std::string ControlsJson(HWND window)
{
    std::vector<std::string> controls;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM context) {
            JsonObject json = WindowJson(child);
            json.Add("parent", static_cast<long long>(reinterpret_cast<INT_PTR>(GetParent(child))))
                .Add("id", static_cast<long long>(GetDlgCtrlID(child)));
            reinterpret_cast<std::vector<std::string>*>(context)->push_back(json.Text());
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return JsonArray(controls);
}

// The tool tips of the window's thread, shown or not, each with the text it
// shows (or last showed).
std::string ToolTipsJson(HWND window)
{
    std::vector<std::string> toolTips;
    EnumThreadWindows(
        GetWindowThreadProcessId(window, nullptr),
        [](HWND candidate, LPARAM context) {
            if (ClassOf(candidate) == TOOLTIPS_CLASSW)
                reinterpret_cast<std::vector<std::string>*>(context)->push_back(WindowJson(candidate).Text());
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&toolTips));
    return JsonArray(toolTips);
}

int PrintWindow(const wchar_t* className, const wchar_t* title)
{
    HWND window = FindWindowW(className, title);
    if (!window) return 1;
    RECT client{};
    GetClientRect(window, &client);
    POINT clientOrigin{};
    ClientToScreen(window, &clientOrigin);
    JsonObject json = WindowJson(window);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    json.Add("topmost", (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
        .Add("foreground", GetForegroundWindow() == window)
        .Add("focus", static_cast<long long>(reinterpret_cast<INT_PTR>(thread.hwndFocus)))
        .AddJson("client", JsonArray({std::to_string(client.right), std::to_string(client.bottom)}))
        .AddJson("clientOrigin", JsonArray({std::to_string(clientOrigin.x), std::to_string(clientOrigin.y)}))
        .Add("dpi", static_cast<long long>(GetDpiForWindow(window)))
        .AddJson("controls", ControlsJson(window))
        .AddJson("toolTips", ToolTipsJson(window));
    std::puts(json.Text().c_str());
    return 0;
}

// As Windows does when the window is moved to a screen of `dpi` pixels per
// inch: WM_DPICHANGED with the window's rectangle scaled by the ratio of the
// resolutions, sent to it. The rectangle is written into the window's
// process, where the message's pointer to it is read.
int TellDpiChanged(const wchar_t* className, const wchar_t* title, const wchar_t* dpiText)
{
    HWND window = FindWindowW(className, title);
    if (!window) return 1;
    const int dpi = _wtoi(dpiText);
    const int current = static_cast<int>(GetDpiForWindow(window));
    RECT rect{};
    GetWindowRect(window, &rect);
    const RECT suggested{rect.left, rect.top, rect.left + MulDiv(rect.right - rect.left, dpi, current),
                         rect.top + MulDiv(rect.bottom - rect.top, dpi, current)};
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return 1;
    void* remote = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote && WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr);
    DWORD_PTR result = 0;
    if (written)
        SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, 5000, &result);
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return written ? 0 : 1;
}

std::string ColourJson(int index)
{
    const COLORREF colour = GetSysColor(index);
    return JsonArray({std::to_string(GetRValue(colour)), std::to_string(GetGValue(colour)),
                      std::to_string(GetBValue(colour))});
}

// The keyboard layouts installed for a program, as numbers.
std::string KeyboardLayoutsJson()
{
    std::vector<HKL> layouts(static_cast<std::size_t>(GetKeyboardLayoutList(0, nullptr)));
    layouts.resize(static_cast<std::size_t>(GetKeyboardLayoutList(static_cast<int>(layouts.size()), layouts.data())));
    std::vector<std::string> numbers;
    for (HKL layout : layouts) numbers.push_back(std::to_string(reinterpret_cast<std::uintptr_t>(layout)));
    return JsonArray(numbers);
}

int PrintSystem()
{
    CPINFO ansi{};
    GetCPInfo(CP_ACP, &ansi);
    JsonObject json;
    json.Add("acp", static_cast<long long>(GetACP()))
        .Add("ansiMaxCharSize", static_cast<long long>(ansi.MaxCharSize))
        .AddJson("keyboardLayouts", KeyboardLayoutsJson())
        .Add("oemcp", static_cast<long long>(GetOEMCP()))
        .Add("dpi", static_cast<long long>(GetDpiForSystem()))
        .AddJson("windowColour", ColourJson(COLOR_WINDOW))
        .AddJson("infoColour", ColourJson(COLOR_INFOBK));
    std::puts(json.Text().c_str());
    return 0;
}

std::wstring VersionString(const std::vector<char>& record, const wchar_t* block, const wchar_t* name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), path.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const wchar_t*>(value);
}

std::string VersionJson(const wchar_t* path)
{
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    std::vector<char> record(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, record.data())) return "null";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    const auto version = [](DWORD high, DWORD low) {
        return JsonObject::Quoted(std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
                                  std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low)));
    };
    struct Translation {
        WORD language, codePage;
    }* translations = nullptr;
    UINT translationBytes = 0;
    VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                   &translationBytes);
    std::vector<std::string> blocks;
    for (UINT i = 0; i < translationBytes / sizeof(Translation); ++i) {
        wchar_t block[9];
        std::swprintf(block, std::size(block), L"%04x%04x", translations[i].language, translations[i].codePage);
        JsonObject strings;
        for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                                    L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename", L"ProductName",
                                    L"ProductVersion", L"Comments"})
            strings.Add(JsonObject::Utf8(name), VersionString(record, block, name));
        JsonObject translation;
        translation.Add("language", static_cast<long long>(translations[i].language))
            .Add("codePage", static_cast<long long>(translations[i].codePage))
            .AddJson("strings", strings.Text());
        blocks.push_back(translation.Text());
    }
    JsonObject json;
    json.AddJson("fileVersion", version(fixed->dwFileVersionMS, fixed->dwFileVersionLS))
        .AddJson("productVersion", version(fixed->dwProductVersionMS, fixed->dwProductVersionLS))
        .Add("flags", static_cast<long long>(fixed->dwFileFlags & fixed->dwFileFlagsMask))
        .Add("fileType", static_cast<long long>(fixed->dwFileType))
        .AddJson("translations", JsonArray(blocks));
    return json.Text();
}

// The languages a named resource is stored in.
std::string LanguagesJson(HMODULE module, const wchar_t* type, const wchar_t* name)
{
    std::vector<std::string> languages;
    EnumResourceLanguagesW(
        module, type, name,
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) {
            reinterpret_cast<std::vector<std::string>*>(context)->push_back(std::to_string(language));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
    return JsonArray(languages);
}

std::string_view ResourceBytes(HMODULE module, const wchar_t* type, const wchar_t* name)
{
    HRSRC resource = FindResourceW(module, name, type);
    if (!resource) return {};
    return {static_cast<const char*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

// The sizes of the pictures in the icon group `name`.
std::string IconSizesJson(HMODULE module, const wchar_t* name)
{
#pragma pack(push, 2)
    struct GroupHeader {
        WORD reserved, type, count;
    };
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    const std::string_view group = ResourceBytes(module, RT_GROUP_ICON, name);
    if (group.size() < sizeof(GroupHeader)) return "[]";
    const auto* header = reinterpret_cast<const GroupHeader*>(group.data());
    const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
    std::vector<std::string> sizes;
    for (WORD i = 0; i < header->count; ++i) sizes.push_back(std::to_string(entries[i].width ? entries[i].width : 256));
    return JsonArray(sizes);
}

std::wstring Utf16Text(std::string_view bytes)
{
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

std::wstring Utf8Text(std::string_view bytes)
{
    std::wstring wide(bytes.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

int PrintResources(const wchar_t* path)
{
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return 1;
    JsonObject json;
    json.AddJson("version", VersionJson(path))
        .AddJson("versionLanguages", LanguagesJson(module, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO)))
        .AddJson("iconLanguages", LanguagesJson(module, RT_GROUP_ICON, L"MAINICON"))
        .AddJson("iconSizes", IconSizesJson(module, L"MAINICON"))
        .Add("description", Utf16Text(ResourceBytes(module, RT_RCDATA, L"DESCRIPTION")))
        .Add("manifest", Utf8Text(ResourceBytes(module, RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID)));
    FreeLibrary(module);
    std::puts(json.Text().c_str());
    return 0;
}

// Tells the window that the session ends, as Windows does at shut-down or
// log-off: asks whether it may end, and announces the end when it may.
// Prints the answer and whether the window's process then ended of itself,
// with its exit code.
int TellSessionEnds(const wchar_t* className, const wchar_t* title)
{
    HWND window = FindWindowW(className, title);
    if (!window) return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return 1;
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    if (answer) SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    const bool ended = WaitForSingleObject(process, 5000) == WAIT_OBJECT_0;
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    JsonObject json;
    json.Add("mayEnd", answer != 0).Add("ended", ended).Add("exitCode", static_cast<long long>(exitCode));
    std::puts(json.Text().c_str());
    return 0;
}

// A shortcut as the shell reads it.
int PrintShortcut(const wchar_t* path)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    bool read = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                           reinterpret_cast<void**>(&link))) &&
                SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                SUCCEEDED(file->Load(path, STGM_READ));
    wchar_t target[MAX_PATH] = L"", arguments[INFOTIPSIZE] = L"", folder[MAX_PATH] = L"";
    read = read && SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
           SUCCEEDED(link->GetArguments(arguments, INFOTIPSIZE)) &&
           SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
    if (file) file->Release();
    if (link) link->Release();
    CoUninitialize();
    if (!read) return 1;
    JsonObject json;
    json.Add("target", std::wstring(target))
        .Add("arguments", std::wstring(arguments))
        .Add("folder", std::wstring(folder));
    std::puts(json.Text().c_str());
    return 0;
}

int RunCommandLine(const wchar_t* commandLine, bool asTheDesktop)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The standard handles given, as null ones.
    if (asTheDesktop) startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, asTheDesktop ? DETACHED_PROCESS : 0, nullptr,
                        nullptr, &startup, &process))
        return 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    JsonObject json;
    json.Add("exitCode", static_cast<long long>(exitCode));
    std::puts(json.Text().c_str());
    return 0;
}

// Whether the window paints within a second of being marked whole for
// drawing, as another window moving off it marks it.
bool Repaints(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    const ULONGLONG start = GetTickCount64();
    while (GetUpdateRect(window, nullptr, FALSE)) {
        if (GetTickCount64() - start > 1000) return false;
        Sleep(10);
    }
    return true;
}

// Started ahead, so that a look costs no start of a program: prints
// "ready", then at each line on standard input looks at once at the window
// and the clipboard.
int Watch(const wchar_t* className, const wchar_t* title)
{
    HWND window = FindWindowW(className, title);
    if (!window) return 1;
    std::puts("ready");
    std::fflush(stdout);
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c != '\n') continue;
        JsonObject json;
        json.Add("enabled", IsWindowEnabled(window) != FALSE)
            .Add("openWindow", static_cast<long long>(reinterpret_cast<INT_PTR>(GetOpenClipboardWindow())))
            .Add("painted", Repaints(window));
        std::puts(json.Text().c_str());
        std::fflush(stdout);
    }
    return 0;
}

int PrintClipboard()
{
    JsonObject json;
    const HWND owner = GetClipboardOwner();
    json.Add("owner", static_cast<long long>(reinterpret_cast<INT_PTR>(owner)))
        .Add("ownerClass", owner ? ClassOf(owner) : std::wstring())
        .Add("text", IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE)
        .Add("openWindow", static_cast<long long>(reinterpret_cast<INT_PTR>(GetOpenClipboardWindow())))
        .Add("sequence", static_cast<long long>(GetClipboardSequenceNumber()));
    std::puts(json.Text().c_str());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // Window rectangles in the screen's own pixels, whatever the resolution.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"window" && argc == 4) return PrintWindow(argv[2], argv[3]);
    if (command == L"system" && argc == 2) return PrintSystem();
    if (command == L"resources" && argc == 3) return PrintResources(argv[2]);
    if (command == L"shortcut" && argc == 3) return PrintShortcut(argv[2]);
    if (command == L"dpi-changed" && argc == 5) return TellDpiChanged(argv[2], argv[3], argv[4]);
    if (command == L"end-session" && argc == 4) return TellSessionEnds(argv[2], argv[3]);
    if (command == L"run" && argc == 3) return RunCommandLine(argv[2], false);
    if (command == L"desktop-run" && argc == 3) return RunCommandLine(argv[2], true);
    if (command == L"watch" && argc == 4) return Watch(argv[2], argv[3]);
    if (command == L"clipboard" && argc == 2) return PrintClipboard();
    std::fputs(
        "usage: WindowProbe window CLASS TITLE | system | resources EXE | shortcut LNK"
        " | dpi-changed CLASS TITLE DPI | end-session CLASS TITLE | run COMMAND-LINE"
        " | desktop-run COMMAND-LINE | watch CLASS TITLE | clipboard\n",
        stderr);
    return 2;
}
