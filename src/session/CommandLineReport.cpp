// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/CommandLineReport.h"

#include "document/DataFile.h"
#include "document/DocumentError.h"
#include "document/ReportWriter.h"
#include "session/Recalculation.h"
#include "session/SectionEntries.h"
#include "session/WindowReport.h"
#include "toolkit/Toolkit.h"

namespace {

int Fail(const std::string& message, std::FILE* errors)
{
    const std::string line = Toolkit::TApplication::WithFullStop(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), errors);
    return 1;
}

}  // namespace

int CommandLineReport::Run(const QString& reportPath, const QString& dataPath, std::FILE* errors)
{
    try {
        // The format is checked before anything is read or computed.
        if (!Document::ReportWriter::FormatOfPath(reportPath)) {
            Document::ReportWriter::Save(reportPath, {});
        }
        SectionEntries::IntoWindows(Document::DataFile::Load(dataPath));
        if (const auto failure = Recalculation::Run()) return Fail(failure->Message, errors);
        Document::ReportWriter::Save(reportPath, WindowReport::Read());
    } catch (const Document::DocumentError& error) {
        return Fail(error.Message().toStdString(), errors);
    }
    return 0;
}
