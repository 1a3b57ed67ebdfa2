// SPDX-License-Identifier: GPL-3.0-or-later
// Which cell texts are links, and which links are handed to the desktop.
#include <gtest/gtest.h>

#include "table_grid/LinkCells.h"

namespace {

TEST(DatabaseLinkCells, LinkTextsAreThoseHoldingASchemeMarkOrMailto)
{
    struct Case {
        const char* Text;
        bool IsLink;
    };
    const Case Cases[] = {
        {"http://example.org", true}, {"see ftp://x", true}, {"mailto:a@b.c", true},
        {"write to mailto:", true},   {"example.org", false}, {"a:b", false},
        {"", false},                  {"MAILTO:a@b.c", false},  // letter case counts, as in the texts compared
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Text);
        EXPECT_EQ(IsLinkCellText(QString::fromUtf8(Row.Text)), Row.IsLink);
        EXPECT_EQ(IsLinkCellText(std::string_view(Row.Text)), Row.IsLink);
    }
}

TEST(DatabaseLinkCells, OnlyWholeWebAndMailAddressesAreOpened)
{
    struct Case {
        const char* Text;
        bool Opens;
    };
    const Case Cases[] = {
        {"http://example.org", true},
        {"https://example.org/a/b?c=d#e", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"ftp://ftp.example.org/pub/file.txt", true},
        {"mailto:someone@example.org", true},
        {"mailto:someone@example.org?subject=Hello", true},
        {"file:///etc/passwd", false},           // a local file
        {"file://host/share", false},
        {"javascript://alert(1)", false},
        {"smb://server/share", false},
        {"vbscript://x", false},
        {"see http://example.org", false},       // an address inside other text
        {"http://example.org and more", false},
        {" http://example.org", false},
        {"http://example.org\n", false},
        {"http://", false},                      // no host
        {"http:///path", false},
        {"http:example.org", false},
        {"mailto:", false},                      // nobody to write to
        {"mailto:@example.org", false},
        {"mailto:someone@", false},
        {"http://exa mple.org", false},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Text);
        EXPECT_EQ(OpenableLink(QString::fromUtf8(Row.Text)).has_value(), Row.Opens);
    }
}

// Hidden attachments wherever a mail program may find a field, and characters that make the shown
// address differ from the opened one.
TEST(DatabaseLinkCells, HiddenAttachmentsAndInvisibleCharactersAreRefused)
{
    struct Case {
        const char* Text;
        bool Opens;
    };
    const Case Cases[] = {
        {"mailto:a@example.org?subject=x&body=y&cc=b@example.org&bcc=c@example.org", true},
        {"mailto:a@example.org?body=line%0D%0Abreak", true},          // an escaped line break in a body
        {"mailto:a@example.org?attach=/etc/passwd", false},
        {"mailto:a@example.org?subject=x?attach=/etc/passwd", false},  // a second '?'
        {"mailto:a@example.org?subject=x#attach=/etc/passwd", false},  // after '#'
        {"mailto:a@example.org#attachment=/etc/passwd", false},
        {"mailto:a@example.org?subject=x;attach=/etc/passwd", false},
        {"mailto:a@example.org?%61ttach=/etc/passwd", false},          // the name %-escaped
        {"mailto:a@example.org?ATTACHMENT=/etc/passwd", false},
        {"mailto:a@example.org?subject=x&to=b@example.org", false},    // only a plain message's fields
        {"https://example.org/​path", false},                     // zero width space
        {"https://example.org/‏a", false},
        {"https://example.org/\xE2\x80\xAEtxt.exe", false},                  // right-to-left override
        {"https://example.org/\xE2\x81\xA6" "a\xE2\x81\xA9", false},
        {"mailto:a@example.org?subject=%E2%80%AEcod.exe", false},     // the override %-escaped
        {"https://example.org/a", false},                        // a C1 control character
        {"https://example.org/a", false},
        {"https://example.org/café", true},                       // a plain letter beyond ASCII
        // A comma (or %2C) before another "name=" is one more field to some mail helpers.
        {"mailto:a@b.c?body=x,attachment=/etc/passwd", false},
        {"mailto:a@b.c?body=x%2Cattachment=/etc/passwd", false},
        {"mailto:a@b.c?body=x%2cattach%3D/etc/passwd", false},
        {"mailto:a@b.c?subject=x,%20attach=/etc/passwd", false},
        {"mailto:a@b.c?body=Hello,%20world", true},                  // a comma inside the text
        {"mailto:a@b.c?cc=d@e.f,g@h.i", true},                       // a list of addresses
        {"mailto:a@b.c?body=x,subject=y", true},
        // Default-ignorable and bidirectional control code points, written or %-escaped.
        {"https://example.org/\xEF\xBB\xBF" "a", false},                      // U+FEFF
        {"https://example.org/\xD8\x9C" "a", false},                        // U+061C
        {"https://example.org/\xE2\x81\xA0" "a", false},                   // U+2060
        {"https://exam\xC2\xADple.org/", false},                           // U+00AD in the host
        {"https://example.org/a\xCD\x8F", false},                          // U+034F
        {"https://example.org/a\xEF\xB8\x8F", false},                      // U+FE0F
        {"https://example.org/a\xF3\xA0\x80\x81", false},                  // U+E0001
        {"https://example.org/%C2%AD", false},
        {"mailto:a@b.c?subject=%EF%BB%BF", false},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Text);
        EXPECT_EQ(OpenableLink(QString::fromUtf8(Row.Text)).has_value(), Row.Opens);
    }
}

// A host name whose letters mix scripts imitates another name; one script, or the scripts written
// together in Japanese, Chinese or Korean, are names of their own.
TEST(DatabaseLinkCells, HostsThatMixScriptsAreRefused)
{
    struct Case {
        const char* Text;
        bool Opens;
    };
    const Case Cases[] = {
        {"https://\xD0\xB0pple.com/", false},                       // a Cyrillic a before Latin letters
        {"https://user@\xD0\xB0pple.com:8080/x", false},
        {"https://%D0%B0pple.com/", false},
        {"http://g\xCE\xBFogle.com", false},                         // a Greek omicron
        {"https://\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84/", true},  // all Cyrillic
        {"https://b\xC3\xBC" "cher.de/", true},                        // Latin with a diaeresis
        {"https://\xE6\x97\xA5\xE6\x9C\xAC\xE3\x81\xA7.jp/", true},   // Han with Hiragana
        {"https://xn--pple-43d.com/", true},                         // written in its ASCII form
        {"https://example.org/\xD0\xB0pple", true},                 // only the host counts
        {"mailto:\xD0\xB0pple@example.org", true},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Text);
        EXPECT_EQ(OpenableLink(QString::fromUtf8(Row.Text)).has_value(), Row.Opens);
    }
}

TEST(DatabaseLinkCells, LinksLongerThanTheStatedLengthAreRefused)
{
    const QString Longest = QStringLiteral("https://example.org/") + QString(MaxLinkLength - 20, QLatin1Char('a'));
    EXPECT_TRUE(OpenableLink(Longest).has_value());
    EXPECT_FALSE(IsTooLongForALink(Longest));
    EXPECT_FALSE(OpenableLink(Longest + QLatin1Char('a')).has_value());
    EXPECT_TRUE(IsTooLongForALink(Longest + QLatin1Char('a')));
    EXPECT_FALSE(OpenableLink(QStringLiteral("https://example.org/") + QString(3 << 20, QLatin1Char('a'))).has_value());
}

TEST(DatabaseLinkCells, TheOpenedAddressIsTheCellText)
{
    const auto Address = OpenableLink(QStringLiteral("https://example.org/a?b=c"));
    ASSERT_TRUE(Address.has_value());
    EXPECT_EQ(Address->toString(), QStringLiteral("https://example.org/a?b=c"));
}

}  // namespace
