/*
 * Writes bytes to a descriptor in full, and holds output back until its producer knows that it is
 * wanted. Held text moves from memory to a temporary file once it would pass the limit, and later
 * text follows it there, so WriteTo has one place to read.
 */
#include "cli/Output.h"

#include <array>
#include <cerrno>
#include <unistd.h>

namespace lorvane::cli {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part: after 4 of 10 bytes, the next turn sends the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

HeldOutput::~HeldOutput() { Clear(); }

bool HeldOutput::Append(std::string_view text)
{
    if (!m_spill && m_memory.size() + text.size() <= MemoryLimit) {
        m_memory.append(text);
        return true;
    }
    if (!m_spill) {
        m_spill = std::tmpfile();
        if (!m_spill || std::fwrite(m_memory.data(), 1, m_memory.size(), m_spill) != m_memory.size()) return false;
        m_memory = std::string();
    }
    return std::fwrite(text.data(), 1, text.size(), m_spill) == text.size();
}

void HeldOutput::Clear()
{
    m_memory = std::string();
    // Closing a tmpfile stream also deletes its file.
    if (m_spill) std::fclose(m_spill);
    m_spill = nullptr;
}

bool HeldOutput::WriteTo(int fd)
{
    if (!m_spill) return WriteAll(fd, m_memory);
    std::rewind(m_spill);
    std::array<char, 65536> chunk;
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), m_spill)) > 0;) {
        if (!WriteAll(fd, {chunk.data(), got})) return false;
    }
    // fread gives 0 both at the end and on an error.
    return !std::ferror(m_spill);
}

}  // namespace lorvane::cli
