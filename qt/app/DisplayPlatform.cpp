#include "qt/app/DisplayPlatform.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace lorvane::qt {

namespace {

constexpr char PreferredPlatforms[] = "xcb;wayland";

// The value after a Qt option such as -platform, which Qt also takes with two dashes.
const char* OptionValue(int argc, char** argv, std::string_view option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) argument.remove_prefix(1);
        if (argument == option) return argv[i + 1];
    }
    return nullptr;
}

bool XDisplayReachable(const char* name)
{
    xcb_connection_t* connection = xcb_connect(name, nullptr);
    const bool reachable = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return reachable;
}

// The X display that xcb connects to: -display, else DISPLAY; null when
// neither names one.
const char* XDisplayName(const char* xDisplay)
{
    const char* name = xDisplay ? xDisplay : std::getenv("DISPLAY");
    return name && *name ? name : nullptr;
}

// The socket that WAYLAND_DISPLAY names: a path, or a name in
// XDG_RUNTIME_DIR (wayland-0 when unset); empty when a name has no
// XDG_RUNTIME_DIR to be found in.
std::string WaylandSocketPath()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const std::string path = name && *name ? name : "wayland-0";
    if (path.front() == '/') return path;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    return runtimeDir ? std::string(runtimeDir) + '/' + path : std::string();
}

// Where a Wayland client connects: the socket of WaylandSocketPath, or the
// connection a parent hands over in WAYLAND_SOCKET.
bool WaylandDisplayReachable()
{
    if (std::getenv("WAYLAND_SOCKET")) return true;
    const std::string path = WaylandSocketPath();
    if (path.empty()) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return false;
    const bool reachable = connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketFd);
    return reachable;
}

// A platform entry is a plugin name with options after a colon.
std::string_view PluginOf(std::string_view entry) { return entry.substr(0, entry.find(':')); }

// Platforms that need no display server (offscreen, vnc, ...) are left to Qt.
bool PlatformReachable(std::string_view entry, const char* xDisplay)
{
    const std::string_view plugin = PluginOf(entry);
    if (plugin == "xcb") return XDisplayReachable(xDisplay);
    if (plugin.starts_with("wayland")) return WaylandDisplayReachable();
    return true;
}

// The platform entries of a list such as "xcb;wayland", empty ones left out.
std::vector<std::string_view> EntriesOf(std::string_view platforms)
{
    std::vector<std::string_view> entries;
    while (!platforms.empty()) {
        const std::size_t end = std::min(platforms.find(';'), platforms.size());
        if (end) entries.push_back(platforms.substr(0, end));
        platforms.remove_prefix(std::min(end + 1, platforms.size()));
    }
    return entries;
}

// The list from its first platform with a display to reach on, or empty.
std::string_view FromFirstReachable(std::string_view platforms, const char* xDisplay)
{
    for (const std::string_view entry : EntriesOf(platforms)) {
        if (PlatformReachable(entry, xDisplay)) return platforms.substr(entry.data() - platforms.data());
    }
    return {};
}

// A platform that could not be reached, with the display it was to reach:
// an xcb or a Wayland one, as no other goes unreached.
std::string Unreached(std::string_view entry, const char* xDisplay)
{
    const std::string plugin(PluginOf(entry));
    if (plugin == "xcb") {
        const char* name = XDisplayName(xDisplay);
        return name ? plugin + " on display '" + name + "'" : plugin + " with no DISPLAY set";
    }
    const std::string socket = WaylandSocketPath();
    return socket.empty() ? plugin + " with no XDG_RUNTIME_DIR set" : plugin + " on '" + socket + "'";
}

// The platforms tried, as the message lists them: "xcb on display ':255',
// wayland on '/run/user/1000/wayland-0'".
std::string UnreachedPlatforms(std::string_view platforms, const char* xDisplay)
{
    std::string listed;
    for (const std::string_view entry : EntriesOf(platforms)) {
        if (!listed.empty()) listed += ", ";
        listed += Unreached(entry, xDisplay);
    }
    return listed;
}

}  // namespace

bool ChooseDisplayPlatform(int argc, char** argv)
{
    const char* xDisplay = OptionValue(argc, argv, "-display");
    const char* chosen = OptionValue(argc, argv, "-platform");
    if (!chosen) chosen = std::getenv("QT_QPA_PLATFORM");
    const bool userChose = chosen && *chosen;
    const std::string_view platforms = userChose ? chosen : PreferredPlatforms;
    const std::string_view reachable = FromFirstReachable(platforms, xDisplay);
    if (reachable.empty()) {
        const char* program = argc > 0 ? argv[0] : "lorvane";
        const char* slash = std::strrchr(program, '/');
        std::fprintf(stderr, "%s: no display to show the window on (tried %s)\n", slash ? slash + 1 : program,
                     UnreachedPlatforms(platforms, xDisplay).c_str());
        return false;
    }
    // Starting past the platforms that cannot start spares Qt's warnings about them.
    if (!userChose) setenv("QT_QPA_PLATFORM", std::string(reachable).c_str(), 1);
    return true;
}

}  // namespace lorvane::qt
