// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a written report back as its reader would: the text of an ODT's
// content.xml, of a PDF through poppler's pdftotext, of an HTML page through
// Qt's own HTML reader.
#pragma once

#include <QString>
#include <QStringList>

namespace ReadBack {

// The standard output of a program (UTF-8); its exit code into *exitCode.
QString Output(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
QByteArray Bytes(const QString& program, const QStringList& arguments);

// Paragraphs on their own lines, blanks as written (<text:s text:c="n"/>).
QString OdtText(const QString& path);
// In drawing order (pdftotext -raw); a caption wrapped over lines is found
// after Simplified().
QString PdfText(const QString& path);
QString HtmlText(const QString& path);

// The captions not found in the text, blanks exactly as written.
QStringList Missing(const QStringList& captions, const QString& text);
// The same with all white space left out on both sides: for text laid out in
// narrow columns, where a caption breaks over lines, even inside a word.
QStringList MissingIgnoringBlanks(const QStringList& captions, const QString& text);

}  // namespace ReadBack
