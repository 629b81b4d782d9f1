/*
 * Finds a member by walking the zip's central directory from its end record, then copies or
 * inflates the data the entry points to. An empty result can mean an unreadable file, no end
 * record or no such member as well as an empty member, so callers cannot tell these apart.
 */
#pragma once
// Reads one member of a zip file (a workbook), stored or deflated.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <zlib.h>

namespace orltest {

inline QByteArray zipMember(const QString &zipPath, const QString &member)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray z = f.readAll();
    // Zip numbers are little-endian. The cast to quint8 keeps bytes from 0x80 up from turning
    // negative.
    auto u16 = [&](qsizetype at) { return quint32(quint8(z[at])) | quint32(quint8(z[at + 1])) << 8; };
    auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    const qsizetype eocd = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0)
        return {};
    const quint32 entries = u16(eocd + 10);
    qsizetype at = u32(eocd + 16);
    for (quint32 e = 0; e < entries && at + 46 <= z.size(); ++e) {
        const quint32 method = u16(at + 10), compressed = u32(at + 20), size = u32(at + 24);
        const quint32 nameLen = u16(at + 28), extraLen = u16(at + 30), commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(z.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (name != member)
            continue;
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the central one.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray raw = z.mid(data, compressed);
        if (method == 0)
            return raw;
        QByteArray out(qsizetype(size), '\0');
        z_stream s{};
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.data()));
        s.avail_in = uInt(raw.size());
        s.next_out = reinterpret_cast<Bytef *>(out.data());
        s.avail_out = uInt(out.size());
        // Negative window bits select raw deflate, since zip members carry no zlib header.
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
            return {};
        inflate(&s, Z_FINISH);
        inflateEnd(&s);
        out.resize(qsizetype(s.total_out));
        return out;
    }
    return {};
}

} // namespace orltest
