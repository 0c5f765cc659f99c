#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace lorvane::cli {

// Writes every byte, going on after interruptions. False when writing fails.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

// Output that may not be written before the input's end is read: kept in
// memory up to MemoryLimit, then in a temporary file, so that memory stays
// bounded whatever its length.
class HeldOutput {
public:
    HeldOutput() = default;
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;
    ~HeldOutput();

    // False when the temporary file cannot be made or written.
    [[nodiscard]] bool Append(std::string_view text);
    void Clear();
    [[nodiscard]] bool WriteTo(int fd);

private:
    static constexpr std::size_t MemoryLimit = std::size_t{1} << 20;

    std::string m_memory;
    std::FILE* m_spill = nullptr;
};

}  // namespace lorvane::cli
