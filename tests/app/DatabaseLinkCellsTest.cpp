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
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Text);
        EXPECT_EQ(OpenableLink(QString::fromUtf8(Row.Text)).has_value(), Row.Opens);
    }
}

TEST(DatabaseLinkCells, TheOpenedAddressIsTheCellText)
{
    const auto Address = OpenableLink(QStringLiteral("https://example.org/a?b=c"));
    ASSERT_TRUE(Address.has_value());
    EXPECT_EQ(Address->toString(), QStringLiteral("https://example.org/a?b=c"));
}

}  // namespace
