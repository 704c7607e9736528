// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadBack.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QXmlStreamReader>

namespace ReadBack {

// Runs outside programs or Qt's own readers on a finished report, hands back plain text, and looks
// captions up in it. Bytes and Output each start one process and wait up to two minutes for it;
// OdtText parses what Bytes returns, and PdfText goes through Output. A run that does not finish
// gives Bytes an empty result.
QByteArray Bytes(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) return {};
    return process.readAllStandardOutput();
}

QString Output(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    // A program that could not be started also makes waitForFinished return false, so it too is
    // reported as -1.
    if (exitCode != nullptr) *exitCode = finished ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString OdtText(const QString& path)
{
    QXmlStreamReader xml(Bytes("unzip", {"-p", path, "content.xml"}));
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) text += xml.text();
        if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("text:s")) {
            // text:c may be left out for a single blank: text:c="3" gives three blanks, no
            // attribute gives one.
            const QStringView count = xml.attributes().value("text:c");
            text += QString(count.isEmpty() ? 1 : count.toInt(), QLatin1Char(' '));
        }
        if (xml.isEndElement() && (xml.qualifiedName() == QLatin1String("text:p") ||
                                   xml.qualifiedName() == QLatin1String("text:h"))) {
            text += QLatin1Char('\n');
        }
    }
    // On a parse error the parser's message replaces the text, so a caption check fails and prints
    // the cause.
    if (xml.hasError()) return QStringLiteral("(content.xml: %1)").arg(xml.errorString());
    return text;
}

QString PdfText(const QString& path)
{
    return Output("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"});
}

QString HtmlText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText();
}

QStringList Missing(const QStringList& captions, const QString& text)
{
    QStringList missing;
    for (const QString& caption : captions) {
        if (!text.contains(caption)) missing << caption;
    }
    return missing;
}

QStringList MissingIgnoringBlanks(const QStringList& captions, const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // With white space gone on both sides, "ab c" is found in "a\nb c": both become "abc".
    const QString haystack = QString(text).remove(blanks);
    QStringList missing;
    for (const QString& caption : captions) {
        if (!haystack.contains(QString(caption).remove(blanks))) missing << caption;
    }
    return missing;
}

}  // namespace ReadBack
