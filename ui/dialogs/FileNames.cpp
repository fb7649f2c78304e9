/*
 * Converts file names between raw bytes and QString without loss, by carrying each byte outside
 * well-formed UTF-8 as one lone low surrogate. Both directions share kEscapeBase, and IsEscape
 * tells such a carrier from the second half of a real surrogate pair.
 */
#include "FileNames.h"

#include "CodePage1251.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The bytes of a well-formed UTF-8 character at pos, or 0.
std::size_t Utf8Length(std::string_view bytes, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    // The lead byte gives only a guess: a stray continuation byte such as 0x85 gets 2, and IsUtf8
    // decides.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (pos + length > bytes.size() || !lof::IsUtf8(bytes.substr(pos, length))) return 0;
    return length;
}

bool IsEscape(const QString& name, qsizetype i) {
    const char16_t c = name.at(i).unicode();
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF &&
           (i == 0 || !name.at(i - 1).isHighSurrogate());
}

}  // namespace

QString QStringFromFileName(std::string_view bytes) {
    QString name;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t length = Utf8Length(bytes, pos);
        if (length == 0) {
            // Byte 0xCF becomes U+DCCF, and FileNameFromQString subtracts the base to get 0xCF
            // back.
            name += QChar(kEscapeBase + static_cast<unsigned char>(bytes[pos]));
            ++pos;
        } else {
            name += QString::fromUtf8(bytes.data() + pos, static_cast<qsizetype>(length));
            pos += length;
        }
    }
    return name;
}

std::string FileNameFromQString(const QString& name) {
    std::string bytes;
    qsizetype runStart = 0;
    // Ordinary text is encoded in runs between carriers, because toUtf8 would replace a lone
    // surrogate and lose its byte.
    const auto flushRun = [&](qsizetype end) {
        bytes += QStringView(name).mid(runStart, end - runStart).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsEscape(name, i)) continue;
        flushRun(i);
        bytes += static_cast<char>(name.at(i).unicode() - kEscapeBase);
        runStart = i + 1;
    }
    flushRun(name.size());
    return bytes;
}

bool CarriesOtherBytes(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (IsEscape(name, i)) return true;
    return false;
}
