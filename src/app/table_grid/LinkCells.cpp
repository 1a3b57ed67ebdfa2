#include "table_grid/LinkCells.h"

#include <QDesktopServices>
#include <QUrlQuery>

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
    // Blanks and control characters are refused rather than mended: the address opened must be the
    // text the user sees, byte for byte.
    for (const QChar Character : Text) {
        if (Character.unicode() <= 32 || Character.unicode() == 127)
            return std::nullopt;
    }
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
        // Some mail programs attach a local file named by an "attach" or "attachment" field, so only
        // the fields of a plain message are allowed.
        for (const auto& Field : QUrlQuery(Address).queryItems()) {
            const QString Name = Field.first.toLower();
            if (Name != QLatin1String("subject") && Name != QLatin1String("body") && Name != QLatin1String("cc")
                && Name != QLatin1String("bcc"))
                return std::nullopt;
        }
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
