// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/CellBytes.h"

#include <QStringDecoder>

#include <array>

namespace {

// Windows-1252 where it differs from Latin-1: the characters of the bytes 0x80 to 0x9F. The five
// bytes it leaves undefined keep their Latin-1 control characters.
constexpr std::array<char16_t, 32> kWindows1252High = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

}  // namespace

QString CellTextOf(std::string_view Bytes)
{
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Utf8.decode(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    if (!Utf8.hasError())
        return Text;
    // Bytes that are not UTF-8 mostly come from a Windows spreadsheet: shown as Windows-1252, so a
    // euro sign or a typographic quote is seen, not an invisible control character.
    Text.resize(static_cast<qsizetype>(Bytes.size()));
    for (std::size_t at = 0; at < Bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(Bytes[at]);
        Text[static_cast<qsizetype>(at)] =
            byte >= 0x80 && byte < 0xA0 ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return Text;
}

bool ShowsAs(std::string_view Bytes, const QString& Text)
{
    return CellTextOf(Bytes) == Text;
}

std::string CellBytesOf(const QString& Text)
{
    return Text.toUtf8().toStdString();
}
