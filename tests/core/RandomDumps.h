#pragma once

#include "tests/core/TestBytes.h"

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace lorvane::test {

// Dumps of bytes that UTF-8 readers trip over, in shapes that come and go:
// pairs in either case, mostly spaced, some with other separators, a third
// of them about MaxInputChars long. A quarter are made of whole forms, of
// every length and some overlong or encoded surrogates, so that their
// reading succeeds far into the text. The same sequence on every platform,
// so that one platform's results can be checked against another's.
class RandomDumps {
public:
    static constexpr int Count = 4000;

    std::string Next()
    {
        static constexpr std::uint8_t BytePool[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                                    0xC2, 0xC3, 0xDF, 0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF4, 0xF8, 0xFF};
        static constexpr const char* FormPool[] = {
            "\xC3\xA9", "\xD0\x9F", "\xE4\xB8\xAD", "\xE2\x82\xAC", "\xE3\x81\x8B", "\xF0\x9F\x98\x80",
            "\xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80", "\xED\xA0\xBD", "\xF0\x8F\xBF\xBF", "\xC1\xBF", "\xF8\x80\x81"};
        static constexpr const char* Separators[] = {" ", " ", " ", " ", "", "  ", "\r\n", "\t", ":"};
        std::string input;
        const std::size_t length = m_random() % 3 == 0 ? 5990 + m_random() % 20 : m_random() % 400;
        const bool fewSurprises = m_random() % 2 == 0;
        const bool wholeForms = m_random() % 4 == 0;
        std::string bytes;
        while (input.size() < length) {
            if (bytes.empty()) {
                const bool pooled = m_random() % 4 == 0;
                if (wholeForms)
                    bytes = pooled ? FormPool[m_random() % std::size(FormPool)] : std::string(1, static_cast<char>(0x20 + m_random() % 95));
                else
                    bytes.push_back(static_cast<char>(pooled ? BytePool[m_random() % std::size(BytePool)] : m_random() % 128));
            }
            std::string pair = Hex(bytes.substr(0, 1));
            bytes.erase(0, 1);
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
