// startup_probe SECONDS PROGRAM [ARGS...]
// Starts PROGRAM on the X display and reports, from exec: the first
// top-level window mapped on the screen (the window manager's frame), the
// first drawing on that window after its map, and its first complete paint
// (every pixel drawn since its size last changed). It lets the program run
// for SECONDS more, ends it and reports its peak resident memory:
//   mapped_ms=12.3 first_damage_ms=20.1 painted_ms=20.4 peak_rss_kb=45678

#include "bench/XcbProbe.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct StartupTimes {
    double mapped = -1, firstDamage = -1, painted = -1;
};

// Follows the program's top-level windows from their creation: every one is
// watched for damage, since which of them the frame will hold is known only
// when the frame maps.
StartupTimes Observe(xcb_connection_t* connection, xcb_window_t root, std::uint8_t damageBase,
                     Clock::time_point started)
{
    StartupTimes times;
    std::set<xcb_window_t> topLevels;
    std::map<xcb_window_t, xcb_window_t> clientOfFrame;
    xcb_window_t shown = XCB_NONE;
    Coverage coverage;
    while (times.painted < 0) {
        const auto event = Own(xcb_wait_for_event(connection));
        if (!event) break;
        switch (event->response_type & 0x7F) {
        case XCB_CREATE_NOTIFY: {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            if (created->parent != root || created->override_redirect) break;
            topLevels.insert(created->window);
            WatchDamage(connection, created->window);
            xcb_flush(connection);
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* reparented = reinterpret_cast<const xcb_reparent_notify_event_t*>(event.get());
            if (topLevels.count(reparented->window)) clientOfFrame[reparented->parent] = reparented->window;
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (times.mapped >= 0 || mapped->override_redirect) break;
            times.mapped = MillisecondsSince(started);
            const auto client = clientOfFrame.find(mapped->window);
            shown = client != clientOfFrame.end() ? client->second : mapped->window;
            break;
        }
        default:
            if (const auto* damage = AsDamage(event.get(), damageBase); damage && shown == damage->drawable) {
                if (times.firstDamage < 0) times.firstDamage = MillisecondsSince(started);
                if (coverage.Add(*damage)) times.painted = MillisecondsSince(started);
            }
        }
    }
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    const double linger = std::atof(argv[1]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    const std::uint8_t damageBase = DamageEventBase(connection);
    if (!damageBase) {
        std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const StartupTimes times = Observe(connection, root, damageBase, started);
    usleep(static_cast<useconds_t>(linger * 1e6));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("mapped_ms=%.1f first_damage_ms=%.1f painted_ms=%.1f peak_rss_kb=%ld\n", times.mapped,
                times.firstDamage, times.painted, usage.ru_maxrss);
    return times.painted < 0 ? 1 : 0;
}
