// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/LinkCells.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

// The invisible and direction-changing format characters: the address shown is not the one opened.
bool IsFormatCharacter(char32_t Character)
{
    return (Character >= 0x200B && Character <= 0x200F) || (Character >= 0x202A && Character <= 0x202E)
           || (Character >= 0x2066 && Character <= 0x2069);
}

// Blanks, control characters and the format characters.
bool IsRefusedCharacter(char32_t Character)
{
    return Character <= 32 || (Character >= 127 && Character <= 159) || IsFormatCharacter(Character);
}

bool HoldsRefusedCharacter(const QString& Text)
{
    for (const char32_t Character : Text.toUcs4())
        if (IsRefusedCharacter(Character))
            return true;
    // Written as %-escapes, a format character still reaches the program that shows the address;
    // an escaped line break in a mail body is ordinary.
    for (const char32_t Character : QUrl::fromPercentEncoding(Text.toUtf8()).toUcs4())
        if (IsFormatCharacter(Character))
            return true;
    return false;
}

// Some mail programs attach a local file named by an "attach" or "attachment" field, and they differ
// in where they split the fields: after the first '?' or '#', every '?', '&', '#' and ';' starts one.
// Only the fields of a plain message pass.
bool MailFieldsArePlain(const QString& Text)
{
    const auto Start = Text.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (Start < 0)
        return true;
    static const QRegularExpression Separators(QStringLiteral("[?&#;]"));
    for (const QString& Field : Text.mid(Start + 1).split(Separators, Qt::SkipEmptyParts)) {
        const QString Name = QUrl::fromPercentEncoding(Field.section(QLatin1Char('='), 0, 0).toUtf8()).trimmed().toLower();
        if (Name != QLatin1String("subject") && Name != QLatin1String("body") && Name != QLatin1String("cc")
            && Name != QLatin1String("bcc"))
            return false;
    }
    return true;
}

}  // namespace

bool IsLinkCellText(const QString& Text)
{
    return Text.contains(QLatin1String("://")) || Text.contains(QLatin1String("mailto:"));
}

bool IsLinkCellText(std::string_view Bytes)
{
    return Bytes.find("://") != std::string_view::npos || Bytes.find("mailto:") != std::string_view::npos;
}

std::optional<QUrl> OpenableLink(const QString& Text)
{
    // Such characters are refused rather than mended: the address opened must be the text the user
    // sees, byte for byte.
    if (HoldsRefusedCharacter(Text))
        return std::nullopt;
    const QUrl Address(Text, QUrl::StrictMode);
    if (!Address.isValid())
        return std::nullopt;
    // The scheme must be written out in the text itself, not guessed by the parser.
    const QString Scheme = Address.scheme();
    if (!Text.startsWith(Scheme + QLatin1Char(':'), Qt::CaseInsensitive))
        return std::nullopt;
    const QString LowerScheme = Scheme.toLower();
    if (LowerScheme == QLatin1String("mailto")) {
        // A mail address needs someone to write to: "user@host" before any query.
        const QString Recipient = Address.path();
        const auto At = Recipient.indexOf(QLatin1Char('@'));
        if (At <= 0 || At == Recipient.size() - 1)
            return std::nullopt;
        if (!MailFieldsArePlain(Text))
            return std::nullopt;
        return Address;
    }
    if (LowerScheme == QLatin1String("http") || LowerScheme == QLatin1String("https")
        || LowerScheme == QLatin1String("ftp")) {
        if (Address.host().isEmpty() || !Text.contains(QLatin1String("://")))
            return std::nullopt;
        return Address;
    }
    return std::nullopt;
}

void TDesktopLinkOpener::Open(const QUrl& Address)
{
    QDesktopServices::openUrl(Address);
}
