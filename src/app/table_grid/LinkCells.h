// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Link cells of the record table: which texts are drawn as links, which of them are handed to the
// desktop, and the opener that does the handing (an interface, so tests can watch it).
#include <QString>
#include <QUrl>
#include <optional>
#include <string_view>

// A cell holding "://" or "mailto:" anywhere in its text is drawn as a link.
bool IsLinkCellText(const QString& Text);
bool IsLinkCellText(std::string_view Bytes);

// The longest link handed to the desktop, in characters: a longer one would not pass through the
// program that opens it, and it would fail without a word.
inline constexpr qsizetype MaxLinkLength = 8192;
bool IsTooLongForALink(const QString& Text);

// The address a click on a cell with this text opens, or nothing. A table file is outside input:
// only a whole, well-formed web or mail address (http, https, ftp, mailto) is handed over, never a
// local file, a program or a text that merely contains an address; nor one with invisible or
// direction-changing characters, a host that mixes scripts, or more than MaxLinkLength characters.
std::optional<QUrl> OpenableLink(const QString& Text);

class TLinkOpener {
public:
    virtual ~TLinkOpener() = default;
    virtual void Open(const QUrl& Address) = 0;
};

// Opens addresses with the desktop's web browser or mail program.
class TDesktopLinkOpener final : public TLinkOpener {
public:
    void Open(const QUrl& Address) override;
};
