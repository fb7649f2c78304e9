#pragma once

#include <QString>
#include <string>
#include <string_view>

// File names as the file system holds them (bytes, kept by the program as std::string) and as
// Qt holds them (QString). Qt reads names as UTF-8 and loses other bytes; here a byte that is
// not part of UTF-8 (a name from a Windows archive, in code page 1251) is carried as one of the
// characters U+DC80 to U+DCFF, which no name holds, so that every name comes back to its own
// bytes.
QString QStringFromFileName(std::string_view bytes);
std::string FileNameFromQString(const QString& name);

// Whether the name carries bytes that are not UTF-8, which Qt's own widgets cannot show.
bool CarriesOtherBytes(const QString& name);
