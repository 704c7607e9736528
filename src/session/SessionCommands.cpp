// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SessionCommands.h"

#include "document/DataFile.h"
#include "document/ReportWriter.h"
#include "numbers/Numbers.h"
#include "session/PrintDialog.h"
#include "session/ProjectFile.h"
#include "session/ProjectReport.h"
#include "session/SaveFileDialog.h"
#include "session/SessionSettings.h"
#include "toolkit/Toolkit.h"
#include "units/Project.h"
#include "units/Unit1.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <optional>
#include <vector>

namespace {

// The file of the project: the one last opened or saved as data.
QString& ProjectFilePath()
{
    // Empty until SetCurrentFile assigns through the returned reference. The other functions take
    // the empty string to mean that the project has no file yet.
    static QString path;
    return path;
}

void Guarded(const std::function<void()>& command)
{
    // An exception skips the rest of the command but not the code after this call, so callers that
    // go on must find out for themselves whether the command got through.
    Toolkit::Application->Guard(command);
}

const QString DataFilter = QStringLiteral("Данные Veltrano (*.veltrano)");

// The report's types, in the order the dialog offers them.
const std::vector<SaveFileDialog::FileType>& ReportTypes()
{
    static const std::vector<SaveFileDialog::FileType> types = {
        {QStringLiteral("Документ OpenDocument (*.odt)"), {QStringLiteral("odt")}},
        {QStringLiteral("Документ PDF (*.pdf)"), {QStringLiteral("pdf")}},
        {QStringLiteral("Страница HTML (*.html *.htm)"),
         {QStringLiteral("html"), QStringLiteral("htm")}},
    };
    return types;
}

std::size_t ReportTypeOfSuffix(const QString& suffix)
{
    // An empty or unknown suffix gives type 0, the ODT one. "htm" gives 2, as it is the second
    // suffix of the HTML type.
    const auto& types = ReportTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].Suffixes.contains(suffix)) return i;
    }
    return 0;
}

// The name a dialog suggests: the project file's, else a word of its own.
QString SuggestedBaseName(const QString& otherwise)
{
    // completeBaseName drops only the last suffix: "plan.v2.veltrano" suggests "plan.v2", to which
    // the callers add their own suffix.
    return ProjectFilePath().isEmpty() ? otherwise
                                       : QFileInfo(ProjectFilePath()).completeBaseName();
}

}  // namespace

namespace SessionCommands {

namespace {

QWidget* Parent()
{
    return Form1;
}

QString StartFolder()
{
    // The project's folder is taken without a check, the remembered one only if it is still a
    // directory; a deleted folder falls back to the home directory.
    if (!ProjectFilePath().isEmpty()) return QFileInfo(ProjectFilePath()).absolutePath();
    const QString remembered = SessionSettings::LastFolder();
    return remembered.isEmpty() || !QFileInfo(remembered).isDir() ? QDir::homePath() : remembered;
}

void Remember(const QString& path)
{
    SessionSettings::SetLastFolder(QFileInfo(path).absolutePath());
}

void SaveDataTo(const QString& path)
{
    Guarded([&] {
        // The file becomes the project's only after Save has returned. If Save throws, the path
        // and the window's title stay on the previous file.
        Document::DataFile::Save(path, ProjectFile::EntriesOf(Project::Current()));
        SetCurrentFile(path);
    });
}

}  // namespace

QString CurrentFile()
{
    return ProjectFilePath();
}

void SetCurrentFile(const QString& path)
{
    // Stored as an absolute path, so that a later change of working directory does not redirect
    // SaveData, and so that the comparisons after opening and saving work on one form of the path.
    ProjectFilePath() = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (Form1 != nullptr)
        Form1->SetDocumentName(path.isEmpty() ? QString() : QFileInfo(path).fileName());
}

QString StoredCaption()
{
    return Form1 == nullptr ? QString() : QString::fromStdString(Form1->Caption());
}

void OpenData()
{
    QFileDialog dialog(Parent(), QStringLiteral("Открыть данные"), StartFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({DataFilter, QStringLiteral("Все файлы (*)")});
    // Cancelling leaves the project and the settings untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().size() != 1) return;
    const QString path = dialog.selectedFiles().front();
    Open(path);
    // Open's result is not what decides here: it is also false when the file was loaded but a
    // section then failed to calculate, and such a file's folder is still worth remembering. The
    // project's path is compared instead.
    if (CurrentFile() == QFileInfo(path).absoluteFilePath()) Remember(path);
}

bool Open(const QString& path)
{
    std::optional<Document::Entries> entries;
    Guarded([&] {
        // Assigned only if Load returns. If it throws, entries stays empty, SetCurrentFile is not
        // reached, and the check below leaves before the project is changed.
        entries = Document::DataFile::Load(path);
        SetCurrentFile(path);
    });
    if (!entries) return false;
    // By now the file is already the project's, and it remains so when a calculation fails: false
    // then means an error was shown, not that the file was refused.
    if (const auto failure = ProjectFile::Open(Project::Current(), *entries)) {
        Toolkit::Application->ShowError(failure->Message);
        return false;
    }
    return true;
}

Document::Report CurrentReport()
{
    Project& project = Project::Current();
    // A failure is shown but does not stop the report, which is still built and carries the error
    // in its section.
    if (const auto failure = project.BringUpToDate())
        Toolkit::Application->ShowError(failure->Message);
    return ProjectReport::Of(project);
}

void SaveData()
{
    // Without a path there is nothing to overwrite, so the user is asked for one first.
    if (ProjectFilePath().isEmpty()) {
        SaveDataAs();
        return;
    }
    SaveDataTo(ProjectFilePath());
}

void SaveDataAs()
{
    SaveFileDialog dialog(Parent(), QStringLiteral("Сохранить данные"),
                          {{DataFilter, {Document::DataFile::Suffix()}}});
    dialog.setDirectory(StartFolder());
    dialog.selectFile(SuggestedBaseName(QStringLiteral("проект")) + QLatin1Char('.') +
                      Document::DataFile::Suffix());
    if (dialog.exec() != QDialog::Accepted) return;
    const QString path = dialog.ChosenFile();
    // ChosenFile is empty unless exactly one file was chosen, so there may be nothing to save even
    // after the dialog was accepted.
    if (path.isEmpty()) return;
    SaveDataTo(path);
    // SaveDataTo returns nothing, and a failed save has already been shown. The project's path
    // matches a newly chosen one only once saving got as far as SetCurrentFile.
    if (CurrentFile() == QFileInfo(path).absoluteFilePath()) Remember(path);
}

void SaveReport()
{
    SaveFileDialog dialog(Parent(), QStringLiteral("Сохранить отчёт"), ReportTypes());
    // The same index selects the dialog's filter and the suffix of the suggested name below, so
    // the two agree when the dialog opens.
    const std::size_t type = ReportTypeOfSuffix(SessionSettings::ReportSuffix());
    dialog.SelectType(type);
    dialog.setDirectory(StartFolder());
    dialog.selectFile(SuggestedBaseName(QStringLiteral("отчёт")) + QLatin1Char('.') +
                      ReportTypes()[type].Suffixes.front());
    if (dialog.exec() != QDialog::Accepted) return;
    const QString path = dialog.ChosenFile();
    if (path.isEmpty()) return;
    Guarded([&] {
        // The order matters: if building or writing the report throws, neither the folder nor the
        // type is remembered. What is remembered is the first suffix of the selected type, so a
        // report saved as "x.htm" stores "html".
        Document::ReportWriter::Save(path, CurrentReport());
        Remember(path);
        SessionSettings::SetReportSuffix(ReportTypes()[dialog.SelectedType()].Suffixes.front());
    });
}

void Print()
{
    // The report is built inside the guard too, so an exception from reading the project ends in
    // the error box like one from printing.
    Guarded([] { PrintDialog::Run(CurrentReport(), Parent()); });
}

void Preview()
{
    Guarded([] { PrintDialog::Preview(CurrentReport(), Parent()); });
}

QString AboutText()
{
    // VELTRANO_VERSION must be defined by the build as a string literal, because QStringLiteral
    // accepts nothing else.
    return QStringLiteral(
               "Veltrano %1\n\nРасчет экономической части проекта информационной "
               "системы: трудоемкость, основная заработная плата, себестоимость, "
               "экономическая эффективность и срок окупаемости.\n\nЛицензия: GNU General "
               "Public License версии 3 или (по вашему выбору) любой более поздней "
               "версии (GPL-3.0-or-later). Программа распространяется без каких-либо "
               "гарантий.")
        .arg(QStringLiteral(VELTRANO_VERSION));
}

void About()
{
    QMessageBox::about(Parent(), QStringLiteral("О программе"), AboutText());
}

}  // namespace SessionCommands
