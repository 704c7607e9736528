// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SessionCommands.h"

#include "document/DataFile.h"
#include "document/ReportWriter.h"
#include "numbers/Numbers.h"
#include "session/PrintDialog.h"
#include "session/Recalculation.h"
#include "session/SectionEntries.h"
#include "session/WindowReport.h"
#include "toolkit/Toolkit.h"
#include "units/Unit1.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// The folder of the last file opened or saved in this session.
QString& LastFolder()
{
    static QString folder;
    return folder;
}

void Guarded(const std::function<void()>& command)
{
    Toolkit::Application->Guard(command);
}

const QString DataFilter = QStringLiteral("Данные Veltrano (*.veltrano)");
const QString OdtFilter = QStringLiteral("Документ OpenDocument (*.odt)");
const QString PdfFilter = QStringLiteral("Документ PDF (*.pdf)");
const QString HtmlFilter = QStringLiteral("Страница HTML (*.html *.htm)");

// A name typed without a suffix gets the one of the chosen filter.
QString WithSuffix(const QString& path, const QString& suffix)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

}  // namespace

QWidget* SessionCommands::Parent()
{
    return Form1;
}

QString SessionCommands::StartFolder()
{
    return LastFolder().isEmpty() ? QDir::homePath() : LastFolder();
}

void SessionCommands::Remember(const QString& path)
{
    LastFolder() = QFileInfo(path).absolutePath();
}

void SessionCommands::OpenData()
{
    const QString path =
        QFileDialog::getOpenFileName(Parent(), QStringLiteral("Открыть данные"), StartFolder(),
                                     DataFilter + QStringLiteral(";;Все файлы (*)"));
    if (!path.isEmpty()) Open(path);
}

bool SessionCommands::Open(const QString& path)
{
    bool loaded = false;
    Guarded([&] {
        const Document::Entries entries = Document::DataFile::Load(path);
        Remember(path);
        SectionEntries::IntoWindows(entries);
        loaded = true;
    });
    if (!loaded) return false;
    if (const auto failure = Recalculation::Run()) {
        Toolkit::Application->ShowException(Numbers::Exception(failure->Message));
        return false;
    }
    return true;
}

void SessionCommands::SaveData()
{
    QString path = QFileDialog::getSaveFileName(Parent(), QStringLiteral("Сохранить данные"),
                                                StartFolder(), DataFilter);
    if (path.isEmpty()) return;
    path = WithSuffix(path, Document::DataFile::Suffix());
    Guarded([&] {
        Document::DataFile::Save(path, SectionEntries::FromWindows());
        Remember(path);
    });
}

void SessionCommands::SaveReport()
{
    QString filter = OdtFilter;
    QString path = QFileDialog::getSaveFileName(
        Parent(), QStringLiteral("Сохранить отчёт"), StartFolder(),
        OdtFilter + QStringLiteral(";;") + PdfFilter + QStringLiteral(";;") + HtmlFilter, &filter);
    if (path.isEmpty()) return;
    const QString suffix = filter == PdfFilter    ? QStringLiteral("pdf")
                           : filter == HtmlFilter ? QStringLiteral("html")
                                                  : QStringLiteral("odt");
    path = WithSuffix(path, suffix);
    Guarded([&] {
        Document::ReportWriter::Save(path, WindowReport::Read());
        Remember(path);
    });
}

void SessionCommands::Print()
{
    Guarded([] { PrintDialog::Run(WindowReport::Read(), Parent()); });
}

QString SessionCommands::AboutText()
{
    return QStringLiteral(
               "Veltrano %1\n\nРасчет экономической части проекта информационной "
               "системы: трудоемкость, основная заработная плата, себестоимость, "
               "экономическая эффективность и срок окупаемости.\n\nЛицензия: GNU General "
               "Public License версии 3 или (по вашему выбору) любой более поздней "
               "версии (GPL-3.0-or-later). Программа распространяется без каких-либо "
               "гарантий.")
        .arg(QStringLiteral(VELTRANO_VERSION));
}

void SessionCommands::About()
{
    QMessageBox::about(Parent(), QStringLiteral("О программе"), AboutText());
}
