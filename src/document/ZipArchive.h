// SPDX-License-Identifier: GPL-3.0-or-later
// A zip archive built in memory, as an OpenDocument file is packed: entries
// in the order added, each stored or deflated, names in UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace Document {

class ZipArchive {
public:
    // `compress`: deflated; otherwise stored as it is (the ODF mimetype).
    void Add(const QString& name, const QByteArray& data, bool compress = true);
    QByteArray Bytes() const;

    static quint32 Crc32(const QByteArray& data);

private:
    struct Entry {
        QByteArray name;
        quint32 crc = 0;
        quint32 size = 0;
        quint32 packedSize = 0;
        quint16 method = 0;
        quint32 offset = 0;
    };
    std::vector<Entry> entries_;
    QByteArray body_;
};

}  // namespace Document
