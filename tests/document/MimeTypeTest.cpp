// SPDX-License-Identifier: GPL-3.0-or-later
// The data file's type as the package registers it with shared-mime-info: a
// desktop that knows it recognises a .veltrano file by its name and by its
// first bytes, and the desktop entry opens it with the program.
#include "document/DataFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString Type = QStringLiteral("application/x-veltrano-data");

TEST(MimeType, ByNameAndByContent)
{
    QMimeDatabase database;
    EXPECT_EQ(
        database.mimeTypeForFile(QStringLiteral("проект.veltrano"), QMimeDatabase::MatchExtension)
            .name(),
        Type);
    const QMimeType type = database.mimeTypeForName(Type);
    ASSERT_TRUE(type.isValid());
    EXPECT_TRUE(type.inherits(QStringLiteral("application/json")));
    EXPECT_EQ(type.suffixes(), QStringList{Document::DataFile::Suffix()});
    EXPECT_EQ(database.mimeTypeForData(Document::DataFile::Encode({})).name(), Type);
    EXPECT_NE(database.mimeTypeForData(QByteArray("{\"format\": \"other\"}")).name(), Type);
}

TEST(MimeType, TheDesktopEntryOpensIt)
{
    QFile entry(QStringLiteral(VELTRANO_PACKAGING_DIR "/org.veltrano.Veltrano.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\nMimeType=") + Type + QLatin1Char(';')));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=Veltrano %f\n")));
}

}  // namespace

// The type installed into a private data folder, as the package installs it,
// before Qt's MIME database is first read.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir data;
    const QString packages = data.filePath(QStringLiteral("mime/packages"));
    QDir().mkpath(packages);
    QFile::copy(QStringLiteral(VELTRANO_PACKAGING_DIR "/org.veltrano.Veltrano.mime.xml"),
                packages + QStringLiteral("/org.veltrano.Veltrano.xml"));
    if (QProcess::execute(QStringLiteral("update-mime-database"),
                          {data.filePath(QStringLiteral("mime"))}) != 0) {
        return 1;
    }
    qputenv("XDG_DATA_DIRS", (data.path() + QStringLiteral(":/usr/share")).toLocal8Bit());
    return RUN_ALL_TESTS();
}
