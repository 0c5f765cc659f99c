#pragma once

#include "window/StalledOwner.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace lorvane::qt::platform {

// Reads the text of the CLIPBOARD selection over an X connection of its own,
// as an ICCCM requestor: in one piece or in chunks (INCR), with a deadline
// for the whole transfer.
//
// A transfer is always ended as the owner expects: a text past the limit is
// read to its end while its bytes are discarded, so that the owner is free
// for the next requestor. Each reply is checked against the request it
// answers (requestor window, selection, target, property and server time),
// and a transfer given up at the deadline leaves its requestor window
// behind, so that nothing an owner sends late is taken for a later answer.
class XcbSelectionReader {
public:
    enum class Encoding { Utf8, Latin1 };

    struct Text {
        std::string bytes;
        Encoding encoding = Encoding::Utf8;
    };

    // Connects to `display`, or to the one DISPLAY names when it is null.
    explicit XcbSelectionReader(std::chrono::milliseconds deadline, const char* display = nullptr);
    ~XcbSelectionReader();
    XcbSelectionReader(const XcbSelectionReader&) = delete;
    XcbSelectionReader& operator=(const XcbSelectionReader&) = delete;

    // The selection's text, its first `byteLimit` bytes when it is longer;
    // the empty text when no program owns the selection or its owner offers
    // no text. Nothing when the owner does not hand its text over within the
    // deadline; from then on, until the selection changes hands, nothing at
    // once, without asking that owner again.
    [[nodiscard]] std::optional<Text> Read(std::size_t byteLimit);

private:
    using Clock = std::chrono::steady_clock;
    using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

    enum class Outcome { Delivered, Refused, OwnerGone, Unanswered };

    struct Request {
        xcb_window_t owner;
        xcb_atom_t target;
        xcb_timestamp_t time;
        Clock::time_point deadline;
        std::size_t byteLimit;
    };

    struct Chunk {
        xcb_atom_t type;
        std::size_t size;
    };

    void CreateWindow();
    void ReplaceWindow();
    void WatchOwner(bool watch);
    [[nodiscard]] bool IsOwnerNotice(const xcb_generic_event_t& event) const;
    [[nodiscard]] std::optional<xcb_timestamp_t> ServerTime(Clock::time_point deadline);
    [[nodiscard]] std::optional<Text> ReadFrom(xcb_window_t& owner, xcb_timestamp_t time, Clock::time_point deadline,
                                               std::size_t byteLimit);
    Outcome Convert(Request& request, std::string& data);
    [[nodiscard]] bool Answers(const xcb_selection_notify_event_t& answer, const Request& request) const;
    Outcome ReadChunks(const Request& request, std::string& data);
    // The property's bytes, as far as they fit in `byteLimit`, and its size; it is deleted.
    std::optional<Chunk> TakeProperty(std::size_t byteLimit, std::string& data);
    [[nodiscard]] Event WaitForEvent(Clock::time_point deadline);

    std::chrono::milliseconds m_deadline;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE, m_utf8String = XCB_NONE, m_string = XCB_NONE, m_incr = XCB_NONE,
               m_property = XCB_NONE, m_timeProperty = XCB_NONE;
    std::uint8_t m_xfixesEvent = 0;
    // The owner that let the last read run out of time, while it holds the selection.
    lorvane::window::StalledOwner m_stalledOwner;
};

}  // namespace lorvane::qt::platform
