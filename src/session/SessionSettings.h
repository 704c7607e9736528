// SPDX-License-Identifier: GPL-3.0-or-later
// What the file dialogs remember from one run to the next: the folder of the
// last file opened or saved and the type of the last report. The settings are
// read when a dialog first needs them, never at start.
#pragma once

#include <QString>

namespace SessionSettings {

QString LastFolder();  // empty when none is remembered
void SetLastFolder(const QString& folder);
QString ReportSuffix();  // "odt", "pdf" or "html"; empty when none
void SetReportSuffix(const QString& suffix);

}  // namespace SessionSettings
