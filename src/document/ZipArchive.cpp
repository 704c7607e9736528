// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ZipArchive.h"

#include <array>

namespace Document {

namespace {

// Zip numbers have their low byte first: 0x0102 is written as 02 01.
void Put16(QByteArray& out, quint16 value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void Put32(QByteArray& out, quint32 value)
{
    Put16(out, static_cast<quint16>(value & 0xFFFF));
    Put16(out, static_cast<quint16>(value >> 16));
}

// 1 January 1980, the earliest time a zip entry can say: the file is the
// same whenever it is written.
constexpr quint16 DosTime = 0;
// Years since 1980, then month and day, packed in 7, 4 and 5 bits.
constexpr quint16 DosDate = (0 << 9) | (1 << 5) | 1;
constexpr quint16 Deflated = 8;
// Flag bit 11 tells the reader that the entry's name is UTF-8.
constexpr quint16 Utf8Names = 1 << 11;

// qCompress gives a zlib stream after four bytes of length: the deflated
// data lies between its two-byte header and four-byte checksum.
QByteArray Deflate(const QByteArray& data)
{
    const QByteArray zlib = qCompress(data, 6);
    return zlib.mid(6, zlib.size() - 10);
}

}  // namespace

quint32 ZipArchive::Crc32(const QByteArray& data)
{
    // Built on the first call and kept: entry i is the effect of shifting the byte i through eight
    // single-bit steps, so the loop below takes a byte at a time.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starts with all bits set and is inverted at the end, so empty data gives 0.
    quint32 crc = 0xFFFFFFFFU;
    for (char byte : data) crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

void ZipArchive::Add(const QString& name, const QByteArray& data, bool compress)
{
    Entry entry;
    entry.name = name.toUtf8();
    // Taken over the data before packing, since a reader checks what it has unpacked.
    entry.crc = Crc32(data);
    entry.size = static_cast<quint32>(data.size());
    const QByteArray packed = compress ? Deflate(data) : data;
    entry.packedSize = static_cast<quint32>(packed.size());
    entry.method = compress ? Deflated : 0;
    // Taken before the header is appended: the directory must point at the start of this entry's
    // local header.
    entry.offset = static_cast<quint32>(body_.size());

    Put32(body_, 0x04034B50);
    Put16(body_, 20);
    Put16(body_, Utf8Names);
    Put16(body_, entry.method);
    Put16(body_, DosTime);
    Put16(body_, DosDate);
    // Sum and sizes are known by now, so they go in the header itself and no descriptor has to
    // follow the data.
    Put32(body_, entry.crc);
    Put32(body_, entry.packedSize);
    Put32(body_, entry.size);
    Put16(body_, static_cast<quint16>(entry.name.size()));
    Put16(body_, 0);
    body_ += entry.name;
    body_ += packed;
    entries_.push_back(entry);
}

QByteArray ZipArchive::Bytes() const
{
    // Works on a copy, so body_ stays free of the directory and more entries can be added after a
    // call.
    QByteArray out = body_;
    const auto directoryStart = static_cast<quint32>(out.size());
    for (const Entry& entry : entries_) {
        // The directory repeats each local header's values from the same Entry; the two must
        // agree, so a change to one belongs in the other.
        Put32(out, 0x02014B50);
        Put16(out, 20);
        Put16(out, 20);
        Put16(out, Utf8Names);
        Put16(out, entry.method);
        Put16(out, DosTime);
        Put16(out, DosDate);
        Put32(out, entry.crc);
        Put32(out, entry.packedSize);
        Put32(out, entry.size);
        Put16(out, static_cast<quint16>(entry.name.size()));
        Put16(out, 0);  // extra field
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, entry.offset);
        out += entry.name;
    }
    // Measured before the end record is appended, which is not part of the directory.
    const auto directorySize = static_cast<quint32>(out.size()) - directoryStart;
    Put32(out, 0x06054B50);
    // This disk and the disk where the directory starts, both 0 in a single file; the entry count
    // is then written twice, for this disk and for the whole archive.
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<quint16>(entries_.size()));
    Put16(out, static_cast<quint16>(entries_.size()));
    Put32(out, directorySize);
    Put32(out, directoryStart);
    // Length of the archive comment: none, so the end record closes the file.
    Put16(out, 0);
    return out;
}

}  // namespace Document
