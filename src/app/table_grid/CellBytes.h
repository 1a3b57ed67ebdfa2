// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the grids show a cell's bytes and store an edited text. A cell read from a file may hold any
// bytes: valid UTF-8 is shown as such, anything else as Windows-1252 (its five undefined bytes as
// the Latin-1 control characters), every byte as one character. An edited text is stored as UTF-8,
// but a text that reads the same as the cell's bytes leaves them as they were.
#include <QString>
#include <string>
#include <string_view>

QString CellTextOf(std::string_view Bytes);
// True when Text is what the cell's bytes show: storing it would change nothing the user typed.
bool ShowsAs(std::string_view Bytes, const QString& Text);
std::string CellBytesOf(const QString& Text);
