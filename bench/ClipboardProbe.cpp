// clipboard_probe WINDOW ROUNDS
// Plays another program that copies while WINDOW is in the background: it
// takes the CLIPBOARD selection with a 5999-character hex dump (the two of
// Dumps.h in turn), serves its text to whoever asks, and reports for each
// round the time from taking ownership to the first drawing on WINDOW:
//   refresh_ms=2.41

#include "bench/Dumps.h"
#include "bench/XcbProbe.h"
#include "tests/e2e/SelectionOwner.h"

#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <string>
#include <vector>

namespace {

// Nothing drawn for this long: the window has finished with the last copy.
constexpr std::chrono::milliseconds QuietTime{300};
constexpr std::chrono::seconds RoundDeadline{5};

class Owner {
public:
    Owner(xcb_connection_t* connection, xcb_window_t watched) : m_connection(connection), m_watched(watched)
    {
        m_damageBase = DamageEventBase(connection);
        m_window = CreateOwnerWindow(connection);
        m_clipboard = Atom("CLIPBOARD");
        m_targets = Atom("TARGETS");
        m_textTargets = {Atom("UTF8_STRING"), xcb_atom_t{XCB_ATOM_STRING}, Atom("TEXT"), Atom("text/plain;charset=utf-8"),
                         Atom("text/plain")};
        if (m_damageBase) WatchDamage(connection, watched);
    }

    [[nodiscard]] bool CanSeeDrawing() const { return m_damageBase != 0; }

    // Milliseconds from taking the selection with `text` to the first drawing
    // on the watched window; negative when nothing is drawn in time.
    double Copy(const std::string& text)
    {
        m_text = text;
        const auto started = Clock::now();
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        const auto deadline = started + RoundDeadline;
        while (const auto event = WaitForEvent(deadline)) {
            if (Handle(*event)) return MillisecondsSince(started);
        }
        return -1;
    }

    // Serves requests until the watched window has drawn nothing for a while.
    void WaitUntilQuiet()
    {
        for (;;) {
            const auto event = WaitForEvent(Clock::now() + QuietTime);
            if (!event) return;
            Handle(*event);
        }
    }

private:
    xcb_atom_t Atom(const char* name) { return InternAtom(m_connection, name); }

    XcbReply<xcb_generic_event_t> WaitForEvent(Clock::time_point deadline)
    {
        xcb_flush(m_connection);
        for (;;) {
            if (auto event = Own(xcb_poll_for_event(m_connection))) return event;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(m_connection)) return Own<xcb_generic_event_t>(nullptr);
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(left.count()) + 1);
        }
    }

    // Serves a request for the text; true for drawing on the watched window.
    bool Handle(const xcb_generic_event_t& event)
    {
        if ((event.response_type & 0x7F) == XCB_SELECTION_REQUEST)
            Serve(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        const auto* damage = AsDamage(&event, m_damageBase);
        return damage && damage->drawable == m_watched;
    }

    void Serve(const xcb_selection_request_event_t& request)
    {
        xcb_atom_t property = request.property ? request.property : request.target;
        if (request.target == m_targets) {
            std::vector<xcb_atom_t> offered{m_targets};
            offered.insert(offered.end(), m_textTargets.begin(), m_textTargets.end());
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(offered.size()), offered.data());
        } else if (std::find(m_textTargets.begin(), m_textTargets.end(), request.target) != m_textTargets.end()) {
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                request.target == XCB_ATOM_STRING ? xcb_atom_t{XCB_ATOM_STRING} : m_textTargets[0], 8,
                                static_cast<std::uint32_t>(m_text.size()), m_text.data());
        } else {
            property = XCB_NONE;
        }
        xcb_selection_notify_event_t notice = ReplyTo(request);
        notice.property = property;
        SendReply(m_connection, notice);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_watched;
    std::uint8_t m_damageBase = 0;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE, m_targets = XCB_NONE;
    std::vector<xcb_atom_t> m_textTargets;
    std::string m_text;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: clipboard_probe WINDOW ROUNDS\n");
        return 2;
    }
    const auto watched = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const int rounds = std::atoi(argv[2]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    Owner owner(connection, watched);
    if (!owner.CanSeeDrawing()) {
        std::fprintf(stderr, "clipboard_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    const auto dumps = RefreshDumps();
    owner.WaitUntilQuiet();
    for (int round = 0; round < rounds; ++round) {
        const double milliseconds = owner.Copy(dumps[round % 2]);
        if (milliseconds < 0) {
            std::fprintf(stderr, "clipboard_probe: window 0x%x drew nothing within %lld s\n", watched,
                         static_cast<long long>(RoundDeadline.count()));
            return 1;
        }
        std::printf("refresh_ms=%.2f\n", milliseconds);
        owner.WaitUntilQuiet();
    }
    xcb_disconnect(connection);
    return 0;
}
