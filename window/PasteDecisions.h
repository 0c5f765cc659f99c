#pragma once

#include <chrono>
#include <string_view>

namespace lorvane::window {

// What the front end does in answer to an event of the paste.
enum class PasteStep {
    Nothing,
    // Post the activation notice to the event loop; when the loop dispatches
    // it, call ActivationNoticeTaken.
    PostActivationNotice,
    // Run the paste handler SpeedButton1Click as the activation's paste, at
    // a dispatch boundary, with the application as sender.
    PasteForActivation,
    // ClipboardViewer1 raises OnClipboardChanged.
    RaiseClipboardChanged,
};

// The decisions of the paste's automatic routes, fed with the events the
// front end sees. One per application; it keeps no text, only what the
// events leave pending:
// - each activation of the application posts a notice, and each notice,
//   taken from the loop once, pastes once, after the activation itself;
// - an error box that opens while another program is active takes the
//   application's next activation as its own (the desktop activating the box
//   as it appears, or the user coming to it to close it): no paste;
// - where the desktop hands the clipboard to an activated program only a
//   moment later (KWin, to X programs), an activation whose paste found
//   nothing new takes a change within the hand-over delay as its paste,
//   ticked or not, in place of an ordinary change.
class PasteDecisions {
public:
    using Clock = std::chrono::steady_clock;

    // Zero, the default, where the desktop hands the clipboard over at once.
    void SetHandOverDelay(std::chrono::milliseconds delay) { m_handOverDelay = delay; }

    // The application has become the active application.
    [[nodiscard]] PasteStep Activated();

    // The loop has dispatched a posted activation notice.
    [[nodiscard]] PasteStep ActivationNoticeTaken();

    // The activation's paste ended without an error, the input box holding
    // `shownBefore` before it and `shownAfter` after it.
    void ActivationPasteEnded(std::string_view shownBefore, std::string_view shownAfter, Clock::time_point now);

    // The clipboard's content has changed.
    [[nodiscard]] PasteStep ClipboardChanged(Clock::time_point now);

    // An error box opens; gives the number that ErrorBoxClosed takes.
    [[nodiscard]] int ErrorBoxOpening(bool applicationActive);
    void ErrorBoxClosed(int box);

private:
    std::chrono::milliseconds m_handOverDelay{0};
    Clock::time_point m_handOverDeadline{};
    int m_noticesPosted = 0;
    int m_boxesOpened = 0;
    // The error box that opened while another program was active, until the
    // application's next activation or its closing; 0 for none.
    int m_boxAwaitingActivation = 0;
};

}  // namespace lorvane::window
