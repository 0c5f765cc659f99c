#include "win32/Clipboard.h"

#include "win32/SystemError.h"
#include "window/ClipboardText.h"
#include "window/StalledOwner.h"

#include <process.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

namespace lorvane::win32 {
namespace {

using Clock = std::chrono::steady_clock;

// How long an owner that renders its text on request has to hand it over.
constexpr std::chrono::milliseconds OwnerDeadline{3000};

// The clipboard, open from construction to destruction when it could be opened.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND window) : m_opened(OpenClipboard(window)) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard()
    {
        if (m_opened) CloseClipboard();
    }

    [[nodiscard]] bool Opened() const { return m_opened; }

private:
    bool m_opened;
};

// A global memory block, locked from construction to destruction.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL global) : m_global(global), m_data(GlobalLock(global)) {}
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    ~LockedGlobal()
    {
        if (m_data) GlobalUnlock(m_global);
    }

    // The block's bytes; none when it could not be locked.
    [[nodiscard]] std::string_view Bytes() const
    {
        return m_data ? std::string_view(static_cast<const char*>(m_data), GlobalSize(m_global)) : std::string_view();
    }

private:
    HGLOBAL m_global;
    void* m_data;
};

// What a read of the clipboard found.
struct Reading {
    enum class Outcome { Text, CannotOpen, Unanswered };
    Outcome outcome = Outcome::Text;
    // The clipboard's narrow text, as far as the paste needs it; empty when
    // it holds none.
    std::string text;
};

DWORD MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<DWORD>(std::max<decltype(left)>(left, 0));
}

// An owner in another process may be hung, or slow to render what it has
// put on the clipboard; this program's own windows put their text there
// whole.
bool OwnedElsewhere(HWND owner)
{
    DWORD process = 0;
    return owner && GetWindowThreadProcessId(owner, &process) && process != GetCurrentProcessId();
}

// A window answers a sent message only between its other work, so one that
// has not answered by the deadline is hung or busy for longer than the paste
// waits. It is given all that time even when Windows already counts it as
// hung (SMTO_ABORTIFHUNG would not wait): an owner busy for a while, Wine's
// clipboard manager among them, may be about to answer. One that cannot be
// asked (it runs with higher rights) or has gone counts as answering: the
// read then takes what the clipboard holds.
bool Unanswered(HWND owner, Clock::time_point deadline)
{
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_BLOCK, MillisecondsLeft(deadline), &result)) return false;
    return GetLastError() == ERROR_TIMEOUT && IsWindow(owner);
}

// The open clipboard's CF_TEXT block up to its end, its first `limit` bytes
// at most; empty when there is none. Windows gives text put there in
// another text format converted to this one.
std::string NarrowText(std::size_t limit)
{
    const HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return {};
    const LockedGlobal block(data);
    return std::string(block.Bytes().substr(0, limit));
}

// Reads the clipboard, opened on behalf of `window`. An owner that renders
// its text on request renders it as the clipboard is read and open, so an
// owner of another process is first asked whether it answers at all: one
// that does not is not asked for its text, and the clipboard is not held
// open for it.
Reading Read(HWND window, Clock::time_point deadline, std::size_t limit)
{
    for (;;) {
        const HWND owner = GetClipboardOwner();
        if (OwnedElsewhere(owner) && Unanswered(owner, deadline)) return {Reading::Outcome::Unanswered, {}};
        const OpenedClipboard clipboard(window);
        if (!clipboard.Opened()) return {Reading::Outcome::CannotOpen, {}};
        // It changed hands since the owner was asked: the new one is asked.
        if (GetClipboardOwner() != owner) continue;
        return {Reading::Outcome::Text, NarrowText(limit)};
    }
}

// A read of the clipboard on a thread of its own, which sends no message to
// any of the program's windows; joined when it is destroyed.
class ReadingThread {
public:
    ReadingThread(HWND window, Clock::time_point deadline, std::size_t limit)
        : m_window(window), m_deadline(deadline), m_limit(limit)
    {
        m_handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Run, this, 0, nullptr));
        if (!m_handle) throw SystemError("Cannot read the clipboard");
    }
    ReadingThread(const ReadingThread&) = delete;
    ReadingThread& operator=(const ReadingThread&) = delete;
    ~ReadingThread()
    {
        WaitForSingleObject(m_handle, INFINITE);
        CloseHandle(m_handle);
    }

    [[nodiscard]] HANDLE Handle() const { return m_handle; }
    [[nodiscard]] bool Ended() const { return WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0; }

    // What it read, once it has ended.
    [[nodiscard]] Reading Result()
    {
        if (m_error) std::rethrow_exception(m_error);
        return std::move(m_reading);
    }

private:
    static unsigned __stdcall Run(void* self)
    {
        auto& thread = *static_cast<ReadingThread*>(self);
        try {
            thread.m_reading = Read(thread.m_window, thread.m_deadline, thread.m_limit);
        } catch (...) {
            thread.m_error = std::current_exception();
        }
        return 0;
    }

    HWND m_window;
    Clock::time_point m_deadline;
    std::size_t m_limit;
    Reading m_reading;
    std::exception_ptr m_error;
    HANDLE m_handle = nullptr;
};

// Waits until `thread` ends or the deadline passes, whichever comes first;
// meanwhile the thread's windows paint and messages that other programs send
// to them are answered, while input and posted messages wait for the loop.
bool EndsInTime(const ReadingThread& thread, Clock::time_point deadline)
{
    const HANDLE handle = thread.Handle();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE))
            DispatchMessageW(&message);
        if (MsgWaitForMultipleObjectsEx(1, &handle, MillisecondsLeft(deadline), QS_PAINT | QS_SENDMESSAGE, 0) !=
            WAIT_OBJECT_0 + 1)
            return thread.Ended();
    }
}

std::uint64_t OwnerId(HWND owner) { return reinterpret_cast<std::uintptr_t>(owner); }

// The paste's reads, one at a time. A read waits for an owner of another
// process on a thread of its own, for as long as the owner has to hand its
// text over; an owner that lets it run out of time is remembered until the
// clipboard changes (its sequence number counts every change).
class ClipboardReader {
public:
    std::string Take(HWND window, std::size_t limit)
    {
        const auto deadline = Clock::now() + OwnerDeadline;
        const DWORD sequence = GetClipboardSequenceNumber();
        const HWND owner = GetClipboardOwner();
        if (sequence != m_sequenceAtStall) m_stalledOwner.ChangedHands();
        if (m_stalledOwner.Is(OwnerId(owner)) || LateReadRuns()) throw window::ClipboardError();
        Reading reading = OwnedElsewhere(owner) ? ReadWaiting(window, deadline, limit) : Read(window, deadline, limit);
        if (reading.outcome == Reading::Outcome::Unanswered) {
            m_stalledOwner.Stalled(OwnerId(owner));
            m_sequenceAtStall = sequence;
        }
        if (reading.outcome != Reading::Outcome::Text) throw window::ClipboardError();
        return std::move(reading.text);
    }

private:
    Reading ReadWaiting(HWND window, Clock::time_point deadline, std::size_t limit)
    {
        auto thread = std::make_unique<ReadingThread>(window, deadline, limit);
        if (EndsInTime(*thread, deadline)) return thread->Result();
        // Its owner is still rendering, or the thread is about to give up on it.
        m_lateRead = std::move(thread);
        return {Reading::Outcome::Unanswered, {}};
    }

    // A read that ran out of time may still hold the clipboard open while
    // its owner renders: no other read starts before it ends.
    bool LateReadRuns()
    {
        if (m_lateRead && m_lateRead->Ended()) m_lateRead.reset();
        return m_lateRead != nullptr;
    }

    window::StalledOwner m_stalledOwner;
    DWORD m_sequenceAtStall = 0;
    std::unique_ptr<ReadingThread> m_lateRead;
};

}  // namespace

std::string TakeClipboardText(HWND window, std::size_t limit)
{
    // One for the program's life, so that a read still waiting on its owner
    // is joined as the program ends.
    static ClipboardReader reader;
    return reader.Take(window, limit);
}

}  // namespace lorvane::win32
