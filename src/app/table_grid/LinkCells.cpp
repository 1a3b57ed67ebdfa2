// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/LinkCells.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QSet>

namespace {

// The code points a program may draw as nothing or that change the direction of the text around
// them (Unicode's default-ignorable code points, the bidirectional controls among them): the
// address shown is not the one opened, and a host may lose them silently (a soft hyphen).
bool IsFormatCharacter(char32_t Character)
{
    struct Range {
        char32_t First, Last;
    };
    static constexpr Range Invisible[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const Range& Each : Invisible)
        if (Character >= Each.First && Character <= Each.Last)
            return true;
    return false;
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

bool IsPlainMailField(const QString& Field)
{
    const QString Name = Field.section(QLatin1Char('='), 0, 0).trimmed().toLower();
    return Name == QLatin1String("subject") || Name == QLatin1String("body") || Name == QLatin1String("cc")
           || Name == QLatin1String("bcc");
}

// Some mail programs attach a local file named by an "attach" or "attachment" field, and they differ
// in where they split the fields: after the first '?' or '#', every '?', '&', '#' and ';' starts one,
// and one helper takes a comma (also written %2C) before a "name=" as one more. Only the fields of a
// plain message pass.
bool MailFieldsArePlain(const QString& Text)
{
    const auto Start = Text.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (Start < 0)
        return true;
    static const QRegularExpression Separators(QStringLiteral("[?&#;]"));
    for (const QString& Field : Text.mid(Start + 1).split(Separators, Qt::SkipEmptyParts)) {
        const QStringList Pieces = QUrl::fromPercentEncoding(Field.toUtf8()).split(QLatin1Char(','));
        if (!IsPlainMailField(Pieces.front()))
            return false;
        for (qsizetype Piece = 1; Piece < Pieces.size(); ++Piece)
            if (Pieces[Piece].contains(QLatin1Char('=')) && !IsPlainMailField(Pieces[Piece]))
                return false;
    }
    return true;
}

// The host as the text writes it: after "//", before the path, without the user and the port.
QString WrittenHost(const QString& Text)
{
    const auto Begin = Text.indexOf(QLatin1String("//")) + 2;
    auto End = Text.indexOf(QRegularExpression(QStringLiteral("[/?#]")), Begin);
    if (End < 0)
        End = Text.size();
    QString Host = Text.mid(Begin, End - Begin);
    Host = Host.mid(Host.lastIndexOf(QLatin1Char('@')) + 1);
    if (!Host.startsWith(QLatin1Char('[')) && Host.contains(QLatin1Char(':')))
        Host.truncate(Host.lastIndexOf(QLatin1Char(':')));
    return QUrl::fromPercentEncoding(Host.toUtf8());
}

// The scripts one name may mix, as browsers allow them: Latin with the Japanese, the Chinese or
// the Korean scripts that are written together.
bool IsAllowedMix(const QSet<QChar::Script>& Scripts)
{
    const QSet<QChar::Script> Japanese{QChar::Script_Latin, QChar::Script_Han, QChar::Script_Hiragana,
                                       QChar::Script_Katakana};
    const QSet<QChar::Script> Chinese{QChar::Script_Latin, QChar::Script_Han, QChar::Script_Bopomofo};
    const QSet<QChar::Script> Korean{QChar::Script_Latin, QChar::Script_Han, QChar::Script_Hangul};
    return Scripts.size() <= 1 || Japanese.contains(Scripts) || Chinese.contains(Scripts) || Korean.contains(Scripts);
}

// A part of a host name in letters of several scripts ("аpple" with a Cyrillic а) imitates another
// name; the part is refused, as browsers show such a host only in its ASCII form.
bool HostMixesScripts(const QString& Host)
{
    for (const QString& Label : Host.split(QLatin1Char('.'))) {
        QSet<QChar::Script> Scripts;
        for (const char32_t Character : Label.toUcs4()) {
            const QChar::Script Script = QChar::script(Character);
            if (Script != QChar::Script_Common && Script != QChar::Script_Inherited)
                Scripts.insert(Script);
        }
        if (!IsAllowedMix(Scripts))
            return true;
    }
    return false;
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

bool IsTooLongForALink(const QString& Text)
{
    return Text.size() > MaxLinkLength;
}

std::optional<QUrl> OpenableLink(const QString& Text)
{
    // Such characters are refused rather than mended: the address opened must be the text the user
    // sees, byte for byte.
    if (IsTooLongForALink(Text) || HoldsRefusedCharacter(Text))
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
        if (Address.host().isEmpty() || !Text.contains(QLatin1String("://")) || HostMixesScripts(WrittenHost(Text)))
            return std::nullopt;
        return Address;
    }
    return std::nullopt;
}

void TDesktopLinkOpener::Open(const QUrl& Address)
{
    QDesktopServices::openUrl(Address);
}
