/*
 * Decodes one blank-delimited token at a time, working out its kind while its bytes are already
 * being appended to a buffer the caller owns. Start sets the mark where the token's bytes begin,
 * and Add then takes one character per call, switching on the kind so far. Digits pass through
 * AddNibble, which joins two into a byte, and a character that rules a group out cuts the buffer
 * back to the mark. Kinds change as text arrives: "47" is Hex, "47:" Offset, "47:4" ColonPairs.
 * The free functions judge the token as it stands, so their answers can change with the next
 * character.
 */
#include "core/detail/DumpTokens.h"

#include "core/detail/HexStages.h"

#include <algorithm>

namespace lorvane::detail {

// Looks at the kind alone: "0x123" gives CBytes although IsWholeGroup refuses it.
GroupForm FormOf(const Token& token)
{
    switch (token.kind) {
    case TokenKind::Hex:
        return GroupForm::Digits;
    case TokenKind::ColonPairs:
        return GroupForm::ColonPairs;
    case TokenKind::Escaped:
        return GroupForm::Escaped;
    case TokenKind::ZeroX:
    case TokenKind::CByte:
        return GroupForm::CBytes;
    case TokenKind::Offset:
    case TokenKind::Closer:
    case TokenKind::Other:
        break;
    }
    return GroupForm::Unknown;
}

bool IsWholeGroup(const Token& token)
{
    // An oversized token has already lost its bytes, so it can't count as a group however well
    // formed it is.
    if (token.oversized) return false;
    switch (token.kind) {
    case TokenKind::Hex:
        return token.digits > 0 && token.digits % 2 == 0;
    case TokenKind::ColonPairs:
        // A trailing colon is accepted: "47:45:" has 0 digits since its last colon, "47:45" has 2,
        // and "47:4" with 1 is half a pair.
        return token.pairDigits != 1;
    case TokenKind::Escaped:
        // Unquoted text must stop right after a full pair; quoted text must have reached its
        // closing quote.
        return token.pairs > 0 &&
               (token.quoted ? token.escape == EscapeStep::Closed : token.escape == EscapeStep::Backslash);
    case TokenKind::ZeroX:
        // Two digits without a comma still count, as in the last element of a C array.
        return token.digits == 2;
    case TokenKind::CByte:
        return true;
    case TokenKind::Offset:
    case TokenKind::Closer:
    case TokenKind::Other:
        break;
    }
    return false;
}

bool IsCloser(const Token& token)
{
    return token.kind == TokenKind::Closer ||
           (token.kind == TokenKind::Escaped && !token.quoted && token.escape == EscapeStep::X && token.pairs == 0);
}

void TokenScanner::Start(std::size_t firstByte, std::size_t decodedDigits, GroupForm lineForm)
{
    m_token = Token{.firstByte = firstByte, .decodedDigits = decodedDigits};
    m_lineForm = lineForm;
}

bool TokenScanner::Add(char c, std::string& held, std::size_t heldLimit)
{
    // The pointer is set anew on each call, so the private helpers that use it must run inside
    // Add.
    m_held = &held;
    m_heldLimit = heldLimit;
    m_heldFull = false;
    Token& token = m_token;
    if (++token.length == 1) token.startsWithZero = c == '0';
    const int value = HexDigitValue[static_cast<unsigned char>(c)];
    switch (token.kind) {
    case TokenKind::Hex:
        if (value != NotHexDigit) {
            AddDigit(value);
        } else {
            AddToHex(c);
        }
        break;
    case TokenKind::ZeroX:
        if (value != NotHexDigit) {
            AddDigit(value);
        } else if (c == ':' && token.digits > 0) {
            // The bytes go, but digits and nibbles stay, so the offset's value can still be read.
            Become(TokenKind::Offset);
        } else if (c == ',' && token.digits == 2) {
            BecomeGroup(TokenKind::CByte);
        } else {
            Become(TokenKind::Other);
        }
        break;
    case TokenKind::Offset:
        // "47:" and a digit: pairs joined by colons.
        if (value != NotHexDigit && token.length == 4 && token.digits == 2) {
            BecomeGroup(TokenKind::ColonPairs);
            token.pairs = 1;
            AddColonPairDigit(value);
        } else {
            Become(TokenKind::Other);
        }
        break;
    case TokenKind::ColonPairs:
        if (value != NotHexDigit && token.pairDigits < 2) {
            AddColonPairDigit(value);
        } else if (c == ':' && token.pairDigits == 2) {
            // With the count back at 0, a second colon in a row makes the token Other.
            token.pairDigits = 0;
        } else {
            Become(TokenKind::Other);
        }
        break;
    case TokenKind::Escaped:
        AddToEscaped(c, value);
        break;
    case TokenKind::Closer:
        if (c != ';' || token.length != 2) Become(TokenKind::Other);
        break;
    case TokenKind::CByte:
        // Anything after the comma spoils the token, so "0x47,0x45" without a blank is no group.
        Become(TokenKind::Other);
        break;
    case TokenKind::Other:
        break;
    }
    return m_heldFull;
}

// The minimum keeps resize from padding a buffer that is already shorter than the mark.
void TokenScanner::DropBytes(std::string& held) const { held.resize(std::min(held.size(), m_token.firstByte)); }

// A character after the digits of a Hex token.
void TokenScanner::AddToHex(char c)
{
    Token& token = m_token;
    if ((c == 'x' || c == 'X') && token.length == 2 && token.startsWithZero) {
        DropBytes(*m_held);
        // The leading 0 was counted as a digit and waits as a high nibble. A fresh token clears
        // both, so "0x47" yields 0x47 with 2 digits.
        token = Token{.kind = TokenKind::ZeroX, .length = 2, .firstByte = token.firstByte,
                      .decodedDigits = token.decodedDigits};
        return;
    }
    if (c == ':' && token.digits > 0) {
        // The pair's byte is kept for a colon-joined pair that may follow.
        if (token.digits != 2) DropBytes(*m_held);
        // Set directly because Become would drop the byte kept for a pair.
        token.kind = TokenKind::Offset;
        return;
    }
    if (token.length == 1 && c == '\\') {
        token.escape = EscapeStep::X;
        return BecomeGroup(TokenKind::Escaped);
    }
    if (token.length == 1 && c == '"') {
        token.quoted = true;
        return BecomeGroup(TokenKind::Escaped);
    }
    Become(token.length == 1 && c == '}' ? TokenKind::Closer : TokenKind::Other);
}

void TokenScanner::AddToEscaped(char c, int value)
{
    Token& token = m_token;
    switch (token.escape) {
    case EscapeStep::Backslash:
        if (c == '\\') {
            token.escape = EscapeStep::X;
            return;
        }
        // Requiring a pair makes an empty pair of quotes Other.
        if (c == '"' && token.quoted && token.pairs > 0) {
            token.escape = EscapeStep::Closed;
            return;
        }
        break;
    case EscapeStep::X:
        if (c == 'x' || c == 'X') {
            token.escape = EscapeStep::HighDigit;
            return;
        }
        break;
    case EscapeStep::HighDigit:
    case EscapeStep::LowDigit:
        if (value == NotHexDigit) break;
        AddGroupNibble(value);
        // Tests the step before it advances, so a pair counts at its second digit.
        if (token.escape == EscapeStep::LowDigit) ++token.pairs;
        token.escape = token.escape == EscapeStep::HighDigit ? EscapeStep::LowDigit : EscapeStep::Backslash;
        return;
    case EscapeStep::Closed:
        break;
    }
    Become(TokenKind::Other);
}

void TokenScanner::AddColonPairDigit(int value)
{
    Token& token = m_token;
    if (++token.pairDigits == 2) ++token.pairs;
    AddGroupNibble(value);
}

// A token that is no group keeps no bytes.
void TokenScanner::Become(TokenKind kind)
{
    DropBytes(*m_held);
    m_token.kind = kind;
}

// A token of a form other than digit groups: its bytes are kept only where
// that form may stand, and then without limit, since such lines hold no
// offsets to tell apart from groups.
void TokenScanner::BecomeGroup(TokenKind kind)
{
    Token& token = m_token;
    token.kind = kind;
    // FormOf reads the kind, which therefore has to be set first.
    const bool formMayStand = m_lineForm == GroupForm::Unknown || m_lineForm == FormOf(token);
    if (token.oversized || (token.decodedDigits != UnlimitedDigits && kind != TokenKind::CByte) || !formMayStand) {
        DropBytes(*m_held);
        // Besides failing IsWholeGroup, this stops AddGroupNibble from adding bytes for the rest
        // of the token.
        token.oversized = true;
    }
}

void TokenScanner::AddDigit(int value)
{
    Token& token = m_token;
    ++token.digits;
    // Runs past the group limit too, since a long run may prove to be an offset. Beyond 16 digits
    // the leading ones are shifted out.
    token.nibbles = token.nibbles << 4 | static_cast<unsigned>(value);
    if (token.oversized) return;
    // With a limit of 4, the fifth digit of "00001" drops the two bytes already held.
    if (token.digits > token.decodedDigits) {
        DropBytes(*m_held);
        token.oversized = true;
        return;
    }
    AddNibble(value);
}

void TokenScanner::AddGroupNibble(int value)
{
    if (!m_token.oversized) AddNibble(value);
}

void TokenScanner::AddNibble(int value)
{
    Token& token = m_token;
    // For "47", 4 waits here and 7 completes 0x47. An odd last digit adds no byte.
    if (token.highNibble < 0) {
        token.highNibble = value;
        return;
    }
    m_held->push_back(static_cast<char>(token.highNibble << 4 | value));
    token.highNibble = -1;
    m_heldFull = m_held->size() >= m_heldLimit;
}

}  // namespace lorvane::detail
