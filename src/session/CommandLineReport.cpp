// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/CommandLineReport.h"

#include "document/DataFile.h"
#include "document/DocumentError.h"
#include "document/ReportWriter.h"
#include "numbers/ErrorText.h"
#include "session/ProjectFile.h"
#include "session/ProjectReport.h"

#include <optional>

namespace {

// Builds a report from a data file with no window. Run checks the output path's format, loads the
// file, calculates its sections in the current project, then builds the report from that project
// and saves it. A document error ends the run at the step that threw, while a section's failure is
// held until after the save. Both end as one line through Fail, whose 1 becomes the exit status.
int Fail(const std::string& message, std::FILE* errors)
{
    const std::string line = Numbers::WithFullStop(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), errors);
    return 1;
}

}  // namespace

namespace CommandLineReport {

int Run(const QString& reportPath, const QString& dataPath, std::FILE* errors)
{
    std::optional<Project::Failure> failure;
    try {
        // The format is checked before anything is read or computed.
        Document::ReportWriter::RequiredFormatOfPath(reportPath);
        Project& project = Project::Current();
        failure = ProjectFile::Open(project, Document::DataFile::Load(dataPath));
        Document::ReportWriter::Save(reportPath, ProjectReport::Of(project));
    } catch (const Document::DocumentError& error) {
        return Fail(error.Message().toStdString(), errors);
    }
    return failure ? Fail(failure->Message, errors) : 0;
}

}  // namespace CommandLineReport
