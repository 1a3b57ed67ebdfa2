// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "documents/TableLineReader.h"

namespace vorn {
namespace {

std::string RandomText(std::mt19937& random, std::size_t length) {
    static const char bytes[] = {'a', ',', ';', '"', '"', '\r', '\n'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof bytes - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(bytes[pick(random)]);
    return text;
}

// The records the reader gives when the bytes come in pieces of PieceSize.
std::vector<std::string> ReadInPieces(const std::string& Text, char Delimiter, std::size_t PieceSize) {
    TableLineReader reader(TextInPieces(Text, PieceSize), Delimiter);
    std::vector<std::string> records;
    std::string_view record;
    while (reader.Next(record)) records.emplace_back(record);
    return records;
}

// The records found in place in the whole text, and where each begins.
std::vector<std::string> ScanWhole(const std::string& Text, char Delimiter) {
    RecordScanner scanner(Text, Delimiter, RecordScanner::Quotes::Any);
    std::vector<std::string> records;
    std::string_view record;
    std::size_t next = 0;
    while (scanner.Next(record)) {
        EXPECT_EQ(static_cast<std::size_t>(record.data() - Text.data()), next) << "records lie back to back";
        records.emplace_back(record);
        next = scanner.Position();
    }
    EXPECT_TRUE(next == Text.size() || Text.substr(next).find_first_not_of("\r\n") == std::string::npos);
    return records;
}

// Quotes of every kind (fields never closed among them), line ends of every kind, each delimiter:
// the scan of a whole text in place and the reading of its pieces, down to a byte at a time, find
// the same records, since both go through the one scan of a record.
TEST(RecordScannerTest, TheWholeTextInPlaceGivesTheRecordsOfItsPieces) {
    const struct Case {
        const char* rule;
        std::string text;
        std::vector<std::string> records;
    } cases[] = {
        {"line ends of every kind", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a quoted line end", "\"a\r\nb\",c\r\nd", {"\"a\r\nb\",c", "d"}},
        {"a quote never closed is an ordinary byte", "a,\"b\r\nc\r\n", {"a,\"b", "c"}},
        {"a quote inside a field opens nothing", "a\"b\r\n\"c\"\r\n", {"a\"b", "\"c\""}},
        {"an empty record, and none after the last line end", "a\r\n\r\nb\r\n", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(ScanWhole(c.text, ','), c.records);
        EXPECT_EQ(ReadInPieces(c.text, ',', 1), c.records);
    }
    std::mt19937 random(25);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomText(random, 1 + i % 30);
        for (char delimiter : {',', ';', '\0'}) {
            const std::vector<std::string> whole = ScanWhole(text, delimiter);
            for (std::size_t pieceSize : {std::size_t(1), std::size_t(3), text.size()})
                ASSERT_EQ(ReadInPieces(text, delimiter, pieceSize), whole)
                    << "delimiter " << int(delimiter) << ", pieces of " << pieceSize << ": " << text;
        }
    }
}

// A Ctrl+Z ends the text: the records before it are read, and the bytes from it on, however the
// pieces fall, are handed on whole and in order for a writer to keep.
TEST(RecordScannerTest, TheBytesFromACtrlZOnAreHandedOnWhole) {
    const std::string text = std::string("a,b\r\n1,\"x\"\r\n") + '\x1a' + "after,\"\r\nmore\x1a";
    for (std::size_t pieceSize : {std::size_t(1), std::size_t(4), text.size()}) {
        TableLineReader reader(TextInPieces(text, pieceSize), ',');
        std::vector<std::string> records;
        std::string_view record;
        while (reader.Next(record)) records.emplace_back(record);
        EXPECT_EQ(records, (std::vector<std::string>{"a,b", "1,\"x\""})) << pieceSize;
        ASSERT_TRUE(reader.EndedAtTextEnd());
        std::string tail;
        reader.CopyTextTail([&tail](std::string_view Bytes) { tail.append(Bytes); });
        EXPECT_EQ(tail, text.substr(text.find('\x1a'))) << pieceSize;
    }
    TableLineReader plain(TextInPieces("a,b\r\n", 2), ',');
    std::string_view record;
    while (plain.Next(record)) {
    }
    EXPECT_FALSE(plain.EndedAtTextEnd());
}

}  // namespace
}  // namespace vorn
