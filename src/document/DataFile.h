// SPDX-License-Identifier: GPL-3.0-or-later
// The data file: the entries of the first three sections as JSON, with the
// name of the format and its version, so that a later program can read it or
// refuse it clearly. The format is described for its users in README.md
// ("The data file") and by packaging/veltrano-data.schema.json.
//
//   { "format": "Veltrano data", "version": 2,                     (in this order)
//     "Form2": { "Edit1": "...", ... "Edit9": "..." },
//     "Form3": { "Edit1": "...", ... "Edit18": "..." },
//     "Form4": { "Edit1": "..." },
//     "calculated": [true, true, false, false, false],             (from version 2)
//     "decimalSeparator": "," }
//
// A version 1 file has no "calculated": every section counts as calculated.
#pragma once

#include "document/Entries.h"

#include <QByteArray>
#include <QString>

namespace Document::DataFile {

inline constexpr int Version = 2;
inline constexpr qint64 MaximumSize = 4 * 1024 * 1024;  // bytes
QString FormatName();
QString Suffix();  // "veltrano", without the dot

QByteArray Encode(const Entries& entries);
// Checks the whole text before anything is taken from it; throws
// DocumentError with the reason (no file named) when it is not a data file
// this program can read.
Entries Decode(const QByteArray& bytes);

// Writes atomically; throws DocumentError naming the file.
void Save(const QString& path, const Entries& entries);
// Reads and checks the whole file; throws DocumentError naming the file.
Entries Load(const QString& path);

}  // namespace Document::DataFile
