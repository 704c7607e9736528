// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/AtomicFile.h"

#include "document/DocumentError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Document::AtomicFile {

namespace {

const QString TemporaryMark = QStringLiteral(".veltrano-save.");
constexpr int RandomLength = 6;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw DocumentError(
        QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(Shown(path), reason));
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString FolderReason(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists()) {
        return QStringLiteral("папки «%1» нет").arg(Shown(folder.absoluteFilePath()));
    }
    if (!folder.isDir()) {
        return QStringLiteral("«%1» — не папка").arg(Shown(folder.absoluteFilePath()));
    }
    if (QStorageInfo(folder.absoluteFilePath()).isReadOnly()) {
        return QStringLiteral("диск доступен только для чтения");
    }
    return QStringLiteral("нет права записи в папку «%1»").arg(Shown(folder.absoluteFilePath()));
}

// What the system's error means for a save, where it says something of its own.
QString ReasonOfError(int error, const QString& path)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("на диске не хватает места");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM: return FolderReason(path);
    default: return QStringLiteral("ошибка записи на диск");
    }
}

QString RandomPart()
{
    static const char Characters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < RandomLength; ++i) {
        part += QLatin1Char(Characters[QRandomGenerator::global()->bounded(62)]);
    }
    return part;
}

// The temporary file of one save: removed when the save does not end in its
// rename. Its lock, on a descriptor of its own, tells other saves that it is
// still being written.
class Temporary {
public:
    Temporary(const QString& target, const QString& folder) : target_(target)
    {
        const QString prefix = QLatin1Char('.') + QFileInfo(target).fileName() + TemporaryMark;
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            path_ = QDir(folder).filePath(prefix + RandomPart());
            fd_ = ::open(Encoded(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) Fail(target_, ReasonOfError(errno, target_));
        lock_ = ::open(Encoded(path_).constData(), O_RDONLY | O_CLOEXEC);
        if (lock_ >= 0) ::flock(lock_, LOCK_EX | LOCK_NB);
    }

    ~Temporary()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(Encoded(path_).constData());
        if (lock_ >= 0) ::close(lock_);
    }

    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // The earlier file's permissions carry over to the new one.
    void TakePermissionsOf(const struct stat& earlier) { ::fchmod(fd_, earlier.st_mode & 07777); }

    void WriteAll(const QByteArray& bytes)
    {
        const char* p = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written =
                ::write(fd_, p, static_cast<size_t>(std::min<qsizetype>(left, 1 << 20)));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) FailWith(written < 0 ? errno : EIO);
            p += written;
            left -= written;
        }
        // Only a sync tells whether the disk took it all; then the close,
        // where some file systems report what the sync did not.
        if (::fsync(fd_) != 0 && errno != EINVAL) FailWith(errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) FailWith(errno);
    }

    void RenameOver(const QString& finalPath)
    {
        if (::rename(Encoded(path_).constData(), Encoded(finalPath).constData()) != 0) {
            FailWith(errno);
        }
        renamed_ = true;
    }

private:
    [[noreturn]] void FailWith(int error) { Fail(target_, ReasonOfError(error, target_)); }

    QString target_;
    QString path_;
    int fd_ = -1;
    int lock_ = -1;
    bool renamed_ = false;
};

// A file that a killed save left behind: removed unless a save still holds it.
void RemoveIfAbandoned(const QString& path)
{
    const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(Encoded(path).constData(), &named) == 0 && S_ISREG(opened.st_mode) &&
        opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
        ::unlink(Encoded(path).constData());
    }
    ::close(fd);
}

void RemoveAbandonedTemporaries(const QString& folder)
{
    const QStringList names =
        QDir(folder).entryList({QLatin1Char('*') + TemporaryMark + QLatin1Char('*')},
                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (IsTemporaryName(name)) RemoveIfAbandoned(QDir(folder).filePath(name));
    }
}

// A link is saved through: the file it leads to gets the new contents.
QString FinalPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists()) return info.canonicalFilePath();
    return path;
}

}  // namespace

bool IsTemporaryName(const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.veltrano-save\\.[A-Za-z0-9]{%1}$").arg(RandomLength));
    return pattern.match(fileName).hasMatch();
}

void Write(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (target.isDir()) Fail(path, QStringLiteral("это папка"));
    // A device or a pipe would be replaced by a plain file, not written to.
    if (target.exists() && !target.isFile()) Fail(path, QStringLiteral("это не обычный файл"));
    const QString finalPath = FinalPath(path);
    struct stat earlier {};
    const bool replaces = ::stat(Encoded(finalPath).constData(), &earlier) == 0;
    // The rename could replace a file the user may not write; it is refused as a write would be.
    if (replaces && ::access(Encoded(finalPath).constData(), W_OK) != 0) {
        Fail(path, errno == EROFS ? QStringLiteral("диск доступен только для чтения")
                                  : QStringLiteral("файл защищён от записи"));
    }
    const QString folder = QFileInfo(finalPath).absolutePath();
    RemoveAbandonedTemporaries(folder);
    Temporary temporary(path, folder);
    if (replaces) temporary.TakePermissionsOf(earlier);
    temporary.WriteAll(bytes);
    temporary.RenameOver(finalPath);
    // The rename reaches the disk with the folder's next sync; asked for now,
    // where the system allows it.
    const int folderFd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

}  // namespace Document::AtomicFile
