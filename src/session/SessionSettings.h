// SPDX-License-Identifier: GPL-3.0-or-later
// What the file dialogs remember from one run to the next: the folder of the
// last file opened or saved and the type of the last report. The settings are
// read when a dialog first needs them, never at start.
#pragma once

#include <QString>

class QSettings;

class SessionSettings {
public:
    static QString LastFolder();  // empty when none is remembered
    static void SetLastFolder(const QString& folder);
    static QString ReportSuffix();  // "odt", "pdf" or "html"; empty when none
    static void SetReportSuffix(const QString& suffix);

private:
    static QSettings& Store();
};
