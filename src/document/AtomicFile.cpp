// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/AtomicFile.h"

#include "document/DocumentError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace Document {

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw DocumentError(
        QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(Shown(path), reason));
}

}  // namespace

void AtomicFile::Write(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (target.isDir()) Fail(path, QStringLiteral("это папка"));
    // A device or a pipe would be replaced by a plain file, not written to.
    if (target.exists() && !target.isFile()) Fail(path, QStringLiteral("это не обычный файл"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail(path, ReasonForOpenFailure(path));
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();  // the temporary file goes; the earlier file stays
        Fail(path, ReasonForWriteFailure(path, bytes.size()));
    }
    if (!file.commit()) Fail(path, ReasonForWriteFailure(path, bytes.size()));
}

QString AtomicFile::ReasonForOpenFailure(const QString& path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists()) {
        return QStringLiteral("папки «%1» нет").arg(Shown(folder.absoluteFilePath()));
    }
    if (!folder.isDir()) {
        return QStringLiteral("«%1» — не папка").arg(Shown(folder.absoluteFilePath()));
    }
    if (QStorageInfo(folder.absoluteFilePath()).isReadOnly()) {
        return QStringLiteral("диск доступен только для чтения");
    }
    if (info.exists() && !info.isWritable()) return QStringLiteral("файл защищён от записи");
    return QStringLiteral("нет права записи в папку «%1»").arg(Shown(folder.absoluteFilePath()));
}

QString AtomicFile::ReasonForWriteFailure(const QString& path, qint64 size)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid() && storage.isReadOnly()) {
        return QStringLiteral("диск доступен только для чтения");
    }
    if (storage.isValid() && storage.bytesAvailable() < size + 4096) {
        return QStringLiteral("на диске не хватает места");
    }
    return QStringLiteral("ошибка записи на диск");
}

}  // namespace Document
