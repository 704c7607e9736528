// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SessionSettings.h"

#include <QSettings>

namespace {

// These names are what earlier runs stored their values under; renaming one makes the remembered
// value read as empty.
const QString FolderKey = QStringLiteral("files/lastFolder");
const QString ReportKey = QStringLiteral("files/reportType");

}  // namespace

namespace SessionSettings {

namespace {

QSettings& Store()
{
    // ~/.config/Veltrano/Veltrano.conf
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("Veltrano"), QStringLiteral("Veltrano"));
    return settings;
}

}  // namespace

QString LastFolder()
{
    // A missing key yields an invalid QVariant, whose text is empty.
    return Store().value(FolderKey).toString();
}

void SetLastFolder(const QString& folder)
{
    Store().setValue(FolderKey, folder);
    // Written out at once instead of waiting for the event loop or the end of the program, so the
    // value survives a crash later on.
    Store().sync();
}

QString ReportSuffix()
{
    return Store().value(ReportKey).toString();
}

void SetReportSuffix(const QString& suffix)
{
    Store().setValue(ReportKey, suffix);
    Store().sync();
}

}  // namespace SessionSettings
