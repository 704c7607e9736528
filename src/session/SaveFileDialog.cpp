// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SaveFileDialog.h"

#include <QFileInfo>

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& caption, std::vector<FileType> types)
    : QFileDialog(parent, caption), types_(std::move(types))
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // A desktop's own dialog would ask about the name as typed, before any
    // suffix is added: Qt's asks about the completed one.
    setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const FileType& type : types_) filters << type.Filter;
    setNameFilters(filters);
    SelectType(0);
}

void SaveFileDialog::SelectType(std::size_t index)
{
    if (index >= types_.size()) return;
    selectNameFilter(types_[index].Filter);
    setDefaultSuffix(types_[index].Suffixes.front());
}

std::size_t SaveFileDialog::SelectedType() const
{
    const qsizetype index = nameFilters().indexOf(selectedNameFilter());
    return index < 0 ? 0 : static_cast<std::size_t>(index);
}

QString SaveFileDialog::ChosenFile() const
{
    const QStringList files = selectedFiles();
    return result() == QDialog::Accepted && files.size() == 1 ? files.front() : QString();
}

void SaveFileDialog::accept()
{
    const FileType& type = types_[SelectedType()];
    // The name as the dialog will check it: a name without a suffix gets this one.
    setDefaultSuffix(type.Suffixes.front());
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files.front()).isDir()) {
        QString path = files.front();
        if (!type.Suffixes.contains(QFileInfo(path).suffix().toLower())) {
            path += QLatin1Char('.') + type.Suffixes.front();
        }
        selectFile(path);  // shown as it is checked and saved
    }
    QFileDialog::accept();
}
