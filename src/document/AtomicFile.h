// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file at once: the new contents replace the old only when
// every byte has reached the disk, so a failed save keeps any earlier file.
#pragma once

#include <QByteArray>
#include <QString>

namespace Document {

class AtomicFile {
public:
    // Throws DocumentError with a Russian message that names the file and
    // says what went wrong: a missing folder, no right to write, a full disk.
    static void Write(const QString& path, const QByteArray& bytes);

private:
    static QString ReasonForOpenFailure(const QString& path);
    static QString ReasonForWriteFailure(const QString& path, qint64 size);
};

}  // namespace Document
