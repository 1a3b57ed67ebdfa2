// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "documents/TableFields.h"
#include "documents/TableLineReader.h"

namespace vorn {
namespace {

// Checks that RecordScanner cuts a text into the same records and field counts as TableLineReader
// with SplitFields, which serve as the yardstick. Both ways fill a Found, and comparing two of
// them is the check. Scan also tells whether the scanner took the bytes at all, and random texts
// it refuses are not compared. The last test splits a text where RecordStartFrom says and scans
// both blocks into one Found, which must equal the scan of the whole.
struct Found {
    std::vector<std::string> records;
    std::vector<int> fields;
    bool operator==(const Found&) const = default;
};

// The records and field counts as the table reader finds them.
Found ReadByTheReader(std::string_view Text, char Delimiter) {
    TableLineReader reader(WholeTextSource(Text), Delimiter);
    // SplitFields hands the pieces of a record to this object; only the end of a field matters for
    // the count, so the text is dropped.
    struct FieldCount {
        int count = 0;
        void Plain(std::string_view) {}
        void Quoted(std::string_view) {}
        void Quote() {}
        void EndField() { ++count; }
    };
    Found found;
    std::string_view record;
    while (reader.Next(record)) {
        FieldCount counter;
        SplitFields(record, Delimiter, counter);
        found.records.emplace_back(record);
        found.fields.push_back(counter.count);
    }
    return found;
}

// The records the scanner finds; false when it finds the bytes unfit.
bool Scan(std::string_view Text, char Delimiter, Found& Into) {
    RecordScanner scanner(Text, Delimiter);
    std::string_view record;
    int fields = 0;
    while (scanner.Next(record, fields)) {
        // Appends without clearing, so two calls with one Found join their records. After a
        // refusal Into may still hold the records found before it.
        Into.records.emplace_back(record);
        Into.fields.push_back(fields);
    }
    // Next gives false at the end of the text and on unfit bytes alike; only Unfit tells the two
    // apart.
    return !scanner.Unfit();
}

std::string RandomText(std::mt19937& random, std::size_t length) {
    // The quote is listed twice, so on average a quarter of the drawn bytes are quotes.
    static const char bytes[] = {'a', 'b', ',', ';', '"', '"', '\r', '\n'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof bytes - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(bytes[pick(random)]);
    return text;
}

TEST(TableSplitTest, FitBytesGiveTheReadersRecordsAndFields) {
    const struct Case {
        const char* rule;
        std::string text;
    } cases[] = {
        {"plain records, CR LF, CR and LF", "a,b\r\nc,d\re\nf"},
        {"empty records and a line end at the end", "a\r\n\r\n,\r\n"},
        {"quoted fields hold delimiters and line ends", "\"a,\r\nb\",c\r\n\"\",\"x\"\"y\"\r\n"},
        {"a closing quote at the end of the text", "a,\"b\""},
        {"text after a closing quote", "\"a\"b,c\r\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.rule);
        Found scanned;
        ASSERT_TRUE(Scan(row.text, ',', scanned));
        EXPECT_EQ(scanned, ReadByTheReader(row.text, ','));
    }
    // The same on random bytes, with each delimiter and none, wherever the scanner takes them.
    std::mt19937 random(16);
    int fit = 0;
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 1 to 40 and start again: i = 39 gives 40, i = 40 gives 1.
        const std::string text = RandomText(random, 1 + i % 40);
        for (char delimiter : {',', ';', '\0'}) {
            Found scanned;
            if (!Scan(text, delimiter, scanned)) continue;
            ++fit;
            // The delimiter is printed as a number, since '\0' would put a NUL byte into the
            // message.
            ASSERT_EQ(scanned, ReadByTheReader(text, delimiter)) << "delimiter " << int(delimiter) << ": " << text;
        }
    }
    EXPECT_GT(fit, 5000);  // the random texts reach the quoted paths, not only the unfit ones
}

TEST(TableSplitTest, QuotesOfAnyOtherKindMakeTheBytesUnfit) {
    const struct Case {
        const char* rule;
        std::string text;
        char delimiter;
    } cases[] = {
        {"a quote inside an unquoted field", "ab\"c,d\r\n", ','},
        {"a quote after a quoted field's text", "\"a\"b\"\r\n", ','},
        {"a quote after another delimiter", "a;\"b\"\r\n", ','},
        {"a quote after the first byte, no delimiter", "a\"b\"\r\n", '\0'},
        {"a field still open at the end", "a,\"b\r\nc\r\n", ','},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.rule);
        Found scanned;
        // Only the verdict counts here; what was scanned before the refusal is ignored.
        EXPECT_FALSE(Scan(row.text, row.delimiter, scanned));
    }
}

TEST(TableSplitTest, BlocksCutAtEvenQuoteCountsReadAsTheWholeText) {
    std::mt19937 random(7);
    int cuts = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::string text = RandomText(random, 10 + i % 60);
        Found whole;
        if (!Scan(text, ',', whole)) continue;
        std::uniform_int_distribution<std::size_t> pick(0, text.size());
        const std::size_t at = pick(random);
        // An odd count of quotes before the point means it lies inside a quoted field, where a
        // line end does not end a record. In a,"b CR LF c" the point 5 has one quote before it, so
        // the search starts inside the field.
        const std::size_t quotes = static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '"'));
        const std::size_t cut = RecordStartFrom(text, at, quotes);
        ASSERT_GE(cut, at);
        // A cut at the very end leaves an empty second block and shows nothing, so it is not
        // counted.
        if (cut == text.size()) continue;
        ++cuts;
        Found blocks;
        ASSERT_TRUE(Scan(std::string_view(text).substr(0, cut), ',', blocks)) << text << " cut at " << cut;
        // Must follow the scan of the first block: both append to the same Found, and the order of
        // the records is compared.
        ASSERT_TRUE(Scan(std::string_view(text).substr(cut), ',', blocks)) << text << " cut at " << cut;
        ASSERT_EQ(blocks, whole) << text << " cut at " << cut;
    }
    EXPECT_GT(cuts, 1000);
    // No line end outside quotes after the point: no cut.
    EXPECT_EQ(RecordStartFrom("a,\"b\r\nc\"", 0, 0), std::string_view("a,\"b\r\nc\"").size());
    // A CR LF is taken whole, also when the search begins on its CR.
    EXPECT_EQ(RecordStartFrom("ab\r\ncd", 2, 0), 4u);
}

}  // namespace
}  // namespace vorn
