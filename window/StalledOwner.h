#pragma once

#include <cstdint>
#include <optional>

namespace lorvane::window {

// The clipboard owner that let a read run out of time, remembered while it
// holds the clipboard: until the clipboard changes hands, every paste says
// "Cannot open clipboard" at once instead of waiting for that owner again.
// Owners are the platform's ids for them (an X window, a window handle).
class StalledOwner {
public:
    // Whether reading from `owner` is to fail at once.
    [[nodiscard]] bool Is(std::uint64_t owner) const { return m_owner == owner; }
    [[nodiscard]] bool Remembered() const { return m_owner.has_value(); }

    // A read from `owner` ran out of time.
    void Stalled(std::uint64_t owner) { m_owner = owner; }
    // The clipboard has a new owner, or its owner has gone.
    void ChangedHands() { m_owner.reset(); }

private:
    std::optional<std::uint64_t> m_owner;
};

}  // namespace lorvane::window
