// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog that asks where to save: a name is completed with the suffix of
// the chosen file type before the dialog asks whether to replace a file of
// that name, so that no file is replaced without the question. A name
// without a suffix gets the type's; a name with another suffix ("отчёт.txt"
// as a PDF) gets the type's added, and the dialog shows the name it saves to.
#pragma once

#include <QFileDialog>
#include <QStringList>

#include <vector>

class SaveFileDialog : public QFileDialog {
public:
    struct FileType {
        QString Filter;        // "Документ PDF (*.pdf)"
        QStringList Suffixes;  // lower case, without the dot; the first is added
    };

    SaveFileDialog(QWidget* parent, const QString& caption, std::vector<FileType> types);

    void SelectType(std::size_t index);
    std::size_t SelectedType() const;
    // The chosen file, once the dialog was accepted; empty otherwise.
    QString ChosenFile() const;

public:
    void accept() override;

private:
    std::vector<FileType> types_;
};
