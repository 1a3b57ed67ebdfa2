// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/TextTerms.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

namespace vorn {

namespace {

// Cuts statement lines into operands and compares names without regard to letter case. The cutting
// functions pass 1-based positions along: a search gives the position, and TextBefore and TextFrom
// take it and return views into the caller's text, which must outlive them. Comparison reads one
// character at a time with NextCharacter and folds it with Folded. CaseKey takes the same two
// steps and writes the result back as bytes, so a change to the folding reaches keys and
// comparisons together.
char LowerLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// One UTF-8 sequence at text[i]; a byte that does not start a valid sequence is returned as a
// value above the Unicode range, so it only ever equals the same byte.
std::uint32_t NextCharacter(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(i);
    // The high bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // A continuation byte such as 0xA9 fits no pattern and gets 0.
    int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    if (length == 1) {
        ++i;
        return first;
    }
    // A sequence cut off by the end of the text is treated like a stray byte. Only one byte is
    // consumed, so the bytes after it are still read on their own.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0x110000u + first;
    }
    // The mask keeps the payload bits of the first byte: for C3 A9 it is 0x1F, leaving 3, and the
    // loop then makes 3 * 64 + 0x29 = 0xE9.
    std::uint32_t code = first & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0x110000u + first;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Four bytes can encode more than Unicode holds. Such a code would collide with the values
    // that stand for stray bytes, so it becomes one itself.
    if (code >= 0x110000u) {
        ++i;
        return 0x110000u + first;
    }
    i += length;
    return code;
}

// A failed newlocale is remembered too: the null result stays for the life of the program, and
// Folded then changes ASCII letters only.
locale_t UnicodeCaseRules() {
    // The fixed Unicode rules, created once; the process's own locale is not involved.
    static const locale_t rules = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return rules;
}

std::uint32_t Folded(std::uint32_t code) {
    if (code < 0x80) return static_cast<std::uint32_t>(LowerLetter(static_cast<char>(code)));
    locale_t rules = UnicodeCaseRules();
    // Stray-byte values are no characters, so they must not reach towlower_l.
    if (code >= 0x110000u || rules == static_cast<locale_t>(0)) return code;
    return static_cast<std::uint32_t>(towlower_l(static_cast<wint_t>(code), rules));
}

void AppendCharacter(std::string& key, std::uint32_t code) {
    if (code >= 0x110000u) {
        // Never part of valid UTF-8, so a stray byte cannot meet a real character.
        key += '\xFF';
        // Subtracting the offset gives the original byte back: 0x1100C3 becomes C3, written after
        // the FF mark.
        key += static_cast<char>(code - 0x110000u);
    } else if (code < 0x80) {
        key += static_cast<char>(code);
    } else if (code < 0x800) {
        key += static_cast<char>(0xC0 | (code >> 6));
        key += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        key += static_cast<char>(0xE0 | (code >> 12));
        key += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        key += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        key += static_cast<char>(0xF0 | (code >> 18));
        key += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        key += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        key += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::size_t Position(std::string_view text, std::string_view key) {
    std::size_t at = text.find(key);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::size_t PositionLowerCased(std::string_view text, std::string_view key) {
    if (key.empty()) return 1;
    // Without this test the unsigned subtraction below would wrap round and the loop would read
    // past the text.
    if (key.size() > text.size()) return 0;
    const char first = key[0];
    const std::size_t last = text.size() - key.size();
    for (std::size_t i = 0; i <= last; ++i) {
        // Only the text is lowered, so a key with a capital letter would never match. In "x GET y"
        // the key "get " matches at index 2, which gives position 3.
        if (LowerLetter(text[i]) != first) continue;
        std::size_t k = 1;
        while (k < key.size() && LowerLetter(text[i + k]) == key[k]) ++k;
        if (k == key.size()) return i + 1;
    }
    return 0;
}

std::string_view TextFrom(std::string_view text, std::size_t p) {
    if (p < 1) p = 1;
    // A keyword at the very end of the line leads to size + 1, which gives an empty view; further
    // out, substr would throw.
    if (p > text.size()) return {};
    return text.substr(p - 1);
}

std::string_view TextBefore(std::string_view text, std::size_t p) {
    if (p <= 1) return {};
    return text.substr(0, p - 1);
}

// The casts to unsigned char matter where char is signed: bytes from 0x80 up would be negative
// there, count as blanks and be cut off the ends of UTF-8 names.
std::string_view Trimmed(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}

std::string WithoutBlanks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != ' ') result += c;
    return result;
}

std::string LowerCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = LowerLetter(c);
    return result;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a == b) return true;  // the usual case of a name written as it is stored
    // Two different ASCII characters first are two different letters in any case (a character
    // beyond ASCII may fold onto an ASCII letter, so only ASCII on both sides decides).
    if (!a.empty() && !b.empty()) {
        const auto x = static_cast<unsigned char>(a[0]), y = static_cast<unsigned char>(b[0]);
        if (x < 0x80 && y < 0x80 && LowerLetter(a[0]) != LowerLetter(b[0])) return false;
    }
    if (IsAscii(a) && IsAscii(b)) {
        // Lengths decide only between ASCII texts. Elsewhere a character and its folded form may
        // take different numbers of bytes.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
        return true;
    }
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (Folded(NextCharacter(a, i)) != Folded(NextCharacter(b, j))) return false;
    // Both texts must be used up, or "ab" would equal "abc".
    return i == a.size() && j == b.size();
}

std::string CaseKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    // NextCharacter moves i on by at least one byte, so the loop needs no step of its own and
    // always ends.
    for (std::size_t i = 0; i < text.size();) AppendCharacter(key, Folded(NextCharacter(text, i)));
    return key;
}

std::string UpperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace vorn
