// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/CellBytes.h"

#include <QStringDecoder>

// Converts between a cell's bytes and its text; one invalid sequence turns the whole cell to
// Latin-1, so E9 and C3 A9 both show as é, and only ShowsAs tells that E9 needs no rewriting.
QString CellTextOf(std::string_view Bytes)
{
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Utf8.decode(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    if (!Utf8.hasError())
        return Text;
    return QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

bool ShowsAs(std::string_view Bytes, const QString& Text)
{
    return CellTextOf(Bytes) == Text;
}

std::string CellBytesOf(const QString& Text)
{
    return Text.toUtf8().toStdString();
}
