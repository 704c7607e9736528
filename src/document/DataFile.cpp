// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DataFile.h"

#include "document/AtomicFile.h"
#include "document/DocumentError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <span>

namespace Document {

namespace {

const QString FormatKey = QStringLiteral("format");
const QString VersionKey = QStringLiteral("version");
const QString SeparatorKey = QStringLiteral("decimalSeparator");

// One window's fields: its name in the file and the texts they hold.
struct MutableWindowFields {
    QString window;
    std::span<QString> texts;
};

QString FieldName(std::size_t index)
{
    return QStringLiteral("Edit%1").arg(index + 1);
}

QJsonObject FieldsObject(std::span<const QString> texts)
{
    QJsonObject fields;
    for (std::size_t i = 0; i < texts.size(); ++i) fields.insert(FieldName(i), texts[i]);
    return fields;
}

[[noreturn]] void Reject(const QString& reason)
{
    throw DocumentError(reason);
}

// Every field present, each a text, and no other key.
void ReadFields(const QJsonObject& root, const MutableWindowFields& target)
{
    const QJsonValue value = root.value(target.window);
    if (value.isUndefined()) Reject(QStringLiteral("нет полей окна %1").arg(target.window));
    if (!value.isObject()) {
        Reject(QStringLiteral("поля окна %1 записаны не как набор полей").arg(target.window));
    }
    const QJsonObject fields = value.toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        bool known = false;
        for (std::size_t i = 0; i < target.texts.size() && !known; ++i) {
            known = it.key() == FieldName(i);
        }
        if (!known) Reject(QStringLiteral("неизвестное поле %1.%2").arg(target.window, it.key()));
    }
    for (std::size_t i = 0; i < target.texts.size(); ++i) {
        const QString name = QStringLiteral("%1.%2").arg(target.window, FieldName(i));
        const QJsonValue field = fields.value(FieldName(i));
        if (field.isUndefined()) Reject(QStringLiteral("нет поля %1").arg(name));
        if (!field.isString()) Reject(QStringLiteral("поле %1 — не текст").arg(name));
        target.texts[i] = field.toString();
    }
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void CannotOpen(const QString& path, const QString& reason)
{
    throw DocumentError(
        QStringLiteral("Не удалось открыть файл данных «%1»: %2").arg(Shown(path), reason));
}

QString MegabytesLimit()
{
    return QString::number(DataFile::MaximumSize / (1024 * 1024));
}

}  // namespace

QString DataFile::FormatName()
{
    return QStringLiteral("Veltrano data");
}

QString DataFile::Suffix()
{
    return QStringLiteral("veltrano");
}

QByteArray DataFile::Encode(const Entries& entries)
{
    QJsonObject root;
    root.insert(SeparatorKey, QString::fromUcs4(&entries.DecimalSeparator, 1));
    root.insert(QStringLiteral("Form2"), FieldsObject(entries.Durations));
    root.insert(QStringLiteral("Form3"), FieldsObject(entries.Salaries));
    root.insert(QStringLiteral("Form4"), FieldsObject(std::span(&entries.PowerPrice, 1)));
    // The format and its version open the file (Qt would sort them among the
    // other keys), so that a reader, and the desktop's type detection, meet
    // them in the first line.
    QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    const QByteArray header = "{\n    \"" + FormatKey.toUtf8() + "\": \"" + FormatName().toUtf8() +
                              "\",\n    \"" + VersionKey.toUtf8() +
                              "\": " + QByteArray::number(Version) + ",\n";
    return json.replace(0, 2, header);
}

Entries DataFile::Decode(const QByteArray& bytes)
{
    if (bytes.size() > MaximumSize) {
        Reject(QStringLiteral("файл больше %1 МБ").arg(MegabytesLimit()));
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        Reject(QStringLiteral("это не файл данных Veltrano: текст не в формате JSON (ошибка у "
                              "символа %1)")
                   .arg(parseError.offset));
    }
    if (!document.isObject()) Reject(QStringLiteral("это не файл данных Veltrano"));
    const QJsonObject root = document.object();
    CheckHeader(root);

    Entries entries;
    entries.DecimalSeparator = SeparatorOf(root);
    const MutableWindowFields windows[] = {
        {QStringLiteral("Form2"), entries.Durations},
        {QStringLiteral("Form3"), entries.Salaries},
        {QStringLiteral("Form4"), std::span(&entries.PowerPrice, 1)},
    };
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QString& key = it.key();
        bool known = key == FormatKey || key == VersionKey || key == SeparatorKey;
        for (const auto& window : windows) known = known || key == window.window;
        if (!known) Reject(QStringLiteral("неизвестная запись «%1»").arg(key));
    }
    for (const auto& window : windows) ReadFields(root, window);
    entries.Calculated.fill(true);  // a file of this version computes every section when opened
    return entries;
}

void DataFile::CheckHeader(const QJsonObject& root)
{
    const QJsonValue format = root.value(FormatKey);
    if (!format.isString()) Reject(QStringLiteral("это не файл данных Veltrano: формат не указан"));
    if (format.toString() != FormatName()) {
        Reject(QStringLiteral("это не файл данных Veltrano: формат «%1»").arg(format.toString()));
    }
    const QJsonValue version = root.value(VersionKey);
    const double number = version.toDouble(-1);
    if (!version.isDouble() || number < 1 || number != std::floor(number) || number > 1e9) {
        Reject(QStringLiteral("неверный номер версии формата"));
    }
    if (number > Version) {
        Reject(QStringLiteral("файл записан более новой версией программы (версия формата %1, "
                              "эта программа читает версию %2)")
                   .arg(static_cast<qint64>(number))
                   .arg(Version));
    }
}

char32_t DataFile::SeparatorOf(const QJsonObject& root)
{
    const QJsonValue value = root.value(SeparatorKey);
    const QList<uint> characters = value.toString().toUcs4();
    if (!value.isString() || characters.size() != 1) {
        Reject(QStringLiteral("десятичный разделитель записан неверно: нужен один символ"));
    }
    return static_cast<char32_t>(characters.front());
}

void DataFile::Save(const QString& path, const Entries& entries)
{
    const QByteArray bytes = Encode(entries);
    if (bytes.size() > MaximumSize) {
        throw DocumentError(QStringLiteral("Не удалось сохранить файл «%1»: записи занимают больше "
                                           "%2 МБ, такой файл не открыть")
                                .arg(Shown(path), MegabytesLimit()));
    }
    AtomicFile::Write(path, bytes);
}

Entries DataFile::Load(const QString& path)
{
    const QByteArray bytes = ReadWholeFile(path);
    try {
        return Decode(bytes);
    } catch (const DocumentError& error) {
        CannotOpen(path, error.Message());
    }
}

QByteArray DataFile::ReadWholeFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) CannotOpen(path, QStringLiteral("файла нет"));
    if (info.isDir()) CannotOpen(path, QStringLiteral("это папка"));
    if (!info.isFile()) CannotOpen(path, QStringLiteral("это не обычный файл"));
    if (info.size() > MaximumSize) {
        CannotOpen(path, QStringLiteral("файл больше %1 МБ").arg(MegabytesLimit()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        CannotOpen(path, info.isReadable() ? QStringLiteral("файл не читается")
                                           : QStringLiteral("нет права чтения"));
    }
    // One byte past the limit shows a file that grew after it was measured.
    const QByteArray bytes = file.read(MaximumSize + 1);
    if (file.error() != QFileDevice::NoError) CannotOpen(path, QStringLiteral("ошибка чтения"));
    if (bytes.size() > MaximumSize) {
        CannotOpen(path, QStringLiteral("файл больше %1 МБ").arg(MegabytesLimit()));
    }
    return bytes;
}

}  // namespace Document
