// SPDX-License-Identifier: GPL-3.0-or-later
// The data file: the entries of the first three sections as JSON, with the
// name of the format and its version, so that a later program can read it or
// refuse it clearly.
//
//   { "format": "Veltrano data", "version": 1, "decimalSeparator": ",",   (in this order)
//     "Form2": { "Edit1": "...", ... "Edit9": "..." },
//     "Form3": { "Edit1": "...", ... "Edit18": "..." },
//     "Form4": { "Edit1": "..." } }
#pragma once

#include "document/Entries.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace Document {

class DataFile {
public:
    static constexpr int Version = 1;
    static constexpr qint64 MaximumSize = 4 * 1024 * 1024;  // bytes
    static QString FormatName();
    static QString Suffix();  // "veltrano", without the dot

    static QByteArray Encode(const Entries& entries);
    // Checks the whole text before anything is taken from it; throws
    // DocumentError with the reason (no file named) when it is not a data file
    // this program can read.
    static Entries Decode(const QByteArray& bytes);

    // Writes atomically; throws DocumentError naming the file.
    static void Save(const QString& path, const Entries& entries);
    // Reads and checks the whole file; throws DocumentError naming the file.
    static Entries Load(const QString& path);

private:
    static QByteArray ReadWholeFile(const QString& path);
    static void CheckHeader(const QJsonObject& root);
    static char32_t SeparatorOf(const QJsonObject& root);
};

}  // namespace Document
