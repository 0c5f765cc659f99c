#pragma once

// What the whole-process probes share: owned X replies, the clock, and the
// damage notices through which a window's drawing is seen from outside.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using Clock = std::chrono::steady_clock;

[[nodiscard]] inline double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
[[nodiscard]] XcbReply<T> Own(T* reply)
{
    return {reply, &std::free};
}

// The damage extension's first event code; 0 when the server lacks it.
[[nodiscard]] inline std::uint8_t DamageEventBase(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) return 0;
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    return damage->first_event;
}

// Reports every rectangle that drawing on `window` touches.
inline void WatchDamage(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_damage_create(connection, xcb_generate_id(connection), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
}

[[nodiscard]] inline const xcb_damage_notify_event_t* AsDamage(const xcb_generic_event_t* event,
                                                              std::uint8_t damageBase)
{
    if (!damageBase || (event->response_type & 0x7F) != damageBase + XCB_DAMAGE_NOTIFY) return nullptr;
    return reinterpret_cast<const xcb_damage_notify_event_t*>(event);
}

// The pixels of a window that drawing has covered since its size last changed.
class Coverage {
public:
    // Takes one notice's rectangle; true once every pixel of the window is covered.
    bool Add(const xcb_damage_notify_event_t& notice)
    {
        const std::uint16_t width = notice.geometry.width, height = notice.geometry.height;
        if (width != m_width || height != m_height) {
            m_width = width;
            m_height = height;
            m_covered.assign(std::size_t{width} * height, 0);
            m_uncovered = m_covered.size();
        }
        const int right = std::min(notice.area.x + notice.area.width, int{width});
        const int bottom = std::min(notice.area.y + notice.area.height, int{height});
        for (int y = std::max(0, int{notice.area.y}); y < bottom; ++y) {
            for (int x = std::max(0, int{notice.area.x}); x < right; ++x) {
                std::uint8_t& pixel = m_covered[std::size_t(y) * width + std::size_t(x)];
                m_uncovered -= pixel ^ 1;
                pixel = 1;
            }
        }
        return m_uncovered == 0;
    }

private:
    std::uint16_t m_width = 0, m_height = 0;
    std::vector<std::uint8_t> m_covered;
    std::size_t m_uncovered = 0;
};
