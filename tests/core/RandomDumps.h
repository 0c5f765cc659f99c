#pragma once

#include "tests/core/TestBytes.h"

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace lorvane::test {

// Dumps of bytes that UTF-8 readers trip over, in shapes that come and go:
// pairs in either case, mostly spaced, some with other separators, a third
// of them about MaxInputChars long. The same sequence on every platform, so
// that one platform's results can be checked against another's.
class RandomDumps {
public:
    static constexpr int Count = 4000;

    std::string Next()
    {
        static constexpr std::uint8_t BytePool[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                                    0xC2, 0xC3, 0xDF, 0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF4, 0xF8, 0xFF};
        static constexpr const char* Separators[] = {" ", " ", " ", " ", "", "  ", "\r\n", "\t", ":"};
        std::string input;
        const std::size_t length = m_random() % 3 == 0 ? 5990 + m_random() % 20 : m_random() % 400;
        const bool fewSurprises = m_random() % 2 == 0;
        while (input.size() < length) {
            const std::uint8_t byte = m_random() % 4 == 0 ? BytePool[m_random() % std::size(BytePool)]
                                                          : static_cast<std::uint8_t>(m_random() % 128);
            std::string pair = Hex(std::string(1, static_cast<char>(byte)));
            if (m_random() % 2) pair[m_random() % 2] |= 0x20;
            input += pair;
            input += fewSurprises && m_random() % 200 ? " " : Separators[m_random() % std::size(Separators)];
        }
        return input;
    }

private:
    std::mt19937 m_random{13};
};

}  // namespace lorvane::test
