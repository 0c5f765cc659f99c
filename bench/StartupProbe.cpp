// startup_probe SECONDS PROGRAM [ARGS...]
// Starts PROGRAM on the X display, reports the time from exec to the first
// top-level window mapped on the screen (the window manager's frame), lets
// it run for SECONDS more, ends it and reports its peak resident memory:
//   mapped_ms=12.3 peak_rss_kb=45678

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    const double linger = std::atof(argv[1]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double mappedMs = -1;
    while (mappedMs < 0) {
        xcb_generic_event_t* event = xcb_wait_for_event(connection);
        if (!event) return 1;
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
            !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect)
            mappedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::free(event);
    }
    usleep(static_cast<useconds_t>(linger * 1e6));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("mapped_ms=%.1f peak_rss_kb=%ld\n", mappedMs, usage.ru_maxrss);
    return 0;
}
