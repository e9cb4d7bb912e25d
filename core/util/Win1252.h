#pragma once
// Windows-1252, the database's character set and the one of the files the maker's services read.
#include <QByteArray>
#include <QString>

// The byte of Windows-1252 for a character; -1 when the set has none.
int ByteWin1252(char32_t c);
// The text in Windows-1252 bytes; a character the set lacks becomes "?".
QByteArray CodificaWin1252(const QString& texto);
// Windows-1252 bytes as text; the five unused codes become U+FFFD.
QString DecodificaWin1252(const QByteArray& bytes);
