// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DataFile.h"

#include "document/AtomicFile.h"
#include "document/DocumentError.h"
#include "document/JsonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cerrno>
#include <cmath>
#include <span>
#include <sys/stat.h>

namespace Document::DataFile {

namespace {

// These names are part of the file format. Decode refuses keys it does not know, so renaming one
// makes existing files unreadable.
const QString FormatKey = QStringLiteral("format");
const QString VersionKey = QStringLiteral("version");
const QString SeparatorKey = QStringLiteral("decimalSeparator");
const QString CalculatedKey = QStringLiteral("calculated");
// Below this version the key counts as unknown and is refused; from it on the key is required.
constexpr int FirstVersionWithCalculated = 2;

// One window's fields: its name in the file and the texts they hold.
struct MutableWindowFields {
    QString window;
    // A view of strings inside an Entries object: ReadFields writes through it, so that object
    // must outlive it.
    std::span<QString> texts;
};

QString FieldName(std::size_t index)
{
    // Names count from 1: index 0 is Edit1. Writing and reading both use this, so the order of the
    // texts in Entries is part of the format.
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
    // The reason carries no file name. Load catches the error and adds the path; a direct caller
    // of Decode gets the bare reason.
    throw DocumentError(reason);
}

QString CharacterText(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

// A character as the message shows it: itself, or its code where it would
// not be seen.
QString ShownCharacter(char32_t character)
{
    // The range is tested first, since a char32_t can hold values beyond Unicode. A comma is shown
    // as «,», a no-break space as U+00A0; the code has at least four hexadecimal digits.
    const bool visible = character <= QChar::LastValidCodePoint && !QChar::isSpace(character) &&
                         QChar::category(character) != QChar::Other_Control &&
                         QChar::category(character) != QChar::Other_Format &&
                         QChar::category(character) != QChar::Other_Surrogate;
    if (visible) return QStringLiteral("«%1»").arg(CharacterText(character));
    return QStringLiteral("U+%1")
        .arg(static_cast<uint>(character), 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString ImpossibleSeparator(char32_t separator)
{
    return QStringLiteral("десятичный разделитель %1 невозможен: им не бывает цифра, знак «+» "
                          "или «-», буква E или e, пробел или управляющий символ")
        .arg(ShownCharacter(separator));
}

// Every field present, each a text, and no other key.
void ReadFields(const QJsonObject& root, const MutableWindowFields& target)
{
    // Names are checked before values, so a misspelt field is reported as unknown rather than as
    // the missing one. Texts are stored as they are read: after a rejection the target may be
    // partly filled, and Decode drops it with the exception.
    const QJsonValue value = root.value(target.window);
    if (value.isUndefined()) Reject(QStringLiteral("нет полей окна %1").arg(target.window));
    if (!value.isObject()) {
        Reject(QStringLiteral("поля окна %1 записаны не как набор полей").arg(target.window));
    }
    const QJsonObject fields = value.toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        bool known = false;
        for (std::size_t i = 0; i < target.texts.size() && !known; ++i) {
            // Compared with the generated names rather than parsed as a number, so Edit0 and
            // Edit01 are unknown too.
            known = it.key() == FieldName(i);
        }
        if (!known) Reject(QStringLiteral("неизвестное поле %1.%2").arg(target.window, it.key()));
    }
    for (std::size_t i = 0; i < target.texts.size(); ++i) {
        const QString name = QStringLiteral("%1.%2").arg(target.window, FieldName(i));
        const QJsonValue field = fields.value(FieldName(i));
        if (field.isUndefined()) Reject(QStringLiteral("нет поля %1").arg(name));
        if (!field.isString()) Reject(QStringLiteral("поле %1 — не текст").arg(name));
        // Taken as it stands, empty text included; whether it is a number is not checked here.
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
    // Whole megabytes, rounded down, so the messages are exact just while the limit is a multiple
    // of 1024 * 1024.
    return QString::number(MaximumSize / (1024 * 1024));
}

QJsonDocument Parsed(const QByteArray& bytes)
{
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const JsonText::Position at = JsonText::PositionOfParseError(bytes, parseError.offset);
        Reject(QStringLiteral("это не файл данных Veltrano: текст не в формате JSON (ошибка в "
                              "строке %1, столбце %2)")
                   .arg(at.Line)
                   .arg(at.Column));
    }
    // A QJsonObject keeps one value per key, so a repeated key can no longer be seen in the parsed
    // document. The bytes themselves are searched, after the parser has accepted them as JSON.
    if (const auto duplicate = JsonText::FirstDuplicateKey(bytes)) {
        Reject(QStringLiteral("ключ «%1» повторяется (строка %2, столбец %3)")
                   .arg(duplicate->Key)
                   .arg(duplicate->At.Line)
                   .arg(duplicate->At.Column));
    }
    return document;
}

// The format's name and its version, which this program must be able to read.
int CheckedVersion(const QJsonObject& root)
{
    // Decode calls this before it looks at other keys. A file from a newer version is then
    // reported as such, not as one with an unknown entry.
    const QJsonValue format = root.value(FormatKey);
    if (!format.isString()) Reject(QStringLiteral("это не файл данных Veltrano: формат не указан"));
    if (format.toString() != FormatName()) {
        Reject(QStringLiteral("это не файл данных Veltrano: формат «%1»").arg(format.toString()));
    }
    const QJsonValue version = root.value(VersionKey);
    const double number = version.toDouble(-1);
    // A missing or non-numeric version fails isDouble. 2.0 passes as 2, while 1.5 differs from its
    // floor and is refused. The upper bound keeps the casts below within range.
    if (!version.isDouble() || number < 1 || number != std::floor(number) || number > 1e9) {
        Reject(QStringLiteral("неверный номер версии формата"));
    }
    if (number > Version) {
        Reject(QStringLiteral("файл записан более новой версией программы (версия формата %1, "
                              "эта программа читает версию %2)")
                   .arg(static_cast<qint64>(number))
                   .arg(Version));
    }
    return static_cast<int>(number);
}

char32_t SeparatorOf(const QJsonObject& root)
{
    const QJsonValue value = root.value(SeparatorKey);
    // Counted in code points, not UTF-16 units, so a character stored as a surrogate pair is still
    // one. A value that is no string gives an empty list here and is refused below.
    const QList<uint> characters = value.toString().toUcs4();
    if (!value.isString() || characters.size() != 1) {
        Reject(QStringLiteral("десятичный разделитель записан неверно: нужен один символ"));
    }
    const auto separator = static_cast<char32_t>(characters.front());
    if (!Entries::IsPossibleSeparator(separator)) Reject(ImpossibleSeparator(separator));
    return separator;
}

std::array<bool, Entries::SectionCount> CalculatedOf(const QJsonObject& root)
{
    const QJsonValue value = root.value(CalculatedKey);
    const QJsonArray list = value.toArray();
    // A value that is not an array reads as an empty list. The message spells the number of
    // sections out as five, so it has to follow SectionCount if that changes.
    bool valid = value.isArray() && list.size() == qsizetype(Entries::SectionCount);
    // Checked before the conversion because toBool turns anything but a boolean into false: a 1 in
    // the file would pass silently as not calculated.
    for (qsizetype i = 0; valid && i < list.size(); ++i) valid = list[i].isBool();
    if (!valid) {
        Reject(QStringLiteral("рассчитанные разделы записаны неверно: нужен список из пяти "
                              "значений true или false"));
    }
    std::array<bool, Entries::SectionCount> calculated{};
    for (std::size_t i = 0; i < calculated.size(); ++i) {
        calculated[i] = list[qsizetype(i)].toBool();
    }
    return calculated;
}

void RejectUnknownKeys(const QJsonObject& root, int version,
                       std::span<const MutableWindowFields> windows)
{
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QString& key = it.key();
        // The version matters: a version 1 file with a "calculated" entry is refused, although the
        // same entry is required from version 2.
        bool known = key == FormatKey || key == VersionKey || key == SeparatorKey ||
                     (key == CalculatedKey && version >= FirstVersionWithCalculated);
        for (const auto& window : windows) known = known || key == window.window;
        if (!known) Reject(QStringLiteral("неизвестная запись «%1»").arg(key));
    }
}

// Why the file cannot be read, from what the system says of its path.
QString ReasonOfStatus(const QString& path)
{
    // An empty result means that the path leads to something, not that it can be read;
    // ReadWholeFile checks the rest.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) return {};
    switch (errno) {
    case ELOOP: return QStringLiteral("ссылки на файл замыкаются в круг");
    case EACCES: return QStringLiteral("нет права доступа к папке файла");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case ENOENT:
        // stat follows links, so a link to nothing gives the same error as a missing file.
        // QFileInfo looks at the link itself and tells the two apart.
        return QFileInfo(path).isSymLink() ? QStringLiteral("ссылка ведёт к файлу, которого нет")
                                           : QStringLiteral("файла нет");
    case ENOTDIR: return QStringLiteral("файла нет");
    default: return QStringLiteral("файл не читается");
    }
}

QByteArray ReadWholeFile(const QString& path)
{
    if (const QString reason = ReasonOfStatus(path); !reason.isEmpty()) CannotOpen(path, reason);
    const QFileInfo info(path);
    if (info.isDir()) CannotOpen(path, QStringLiteral("это папка"));
    // Has to come before the open: opening a pipe for reading can block until something writes to
    // it.
    if (!info.isFile()) CannotOpen(path, QStringLiteral("это не обычный файл"));
    if (info.size() > MaximumSize) {
        CannotOpen(path, QStringLiteral("файл больше %1 МБ").arg(MegabytesLimit()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Readability merely chooses the wording here; the failed open has already decided the
        // outcome.
        CannotOpen(path, info.isReadable() ? QStringLiteral("файл не читается")
                                           : QStringLiteral("нет права чтения"));
    }
    // One byte past the limit shows a file that grew after it was measured.
    const QByteArray bytes = file.read(MaximumSize + 1);
    // Checked before the size, since a failed read can return fewer bytes that would pass for a
    // whole, shorter file.
    if (file.error() != QFileDevice::NoError) {
        CannotOpen(path, QStringLiteral("ошибка чтения"));
    }
    if (bytes.size() > MaximumSize) {
        CannotOpen(path, QStringLiteral("файл больше %1 МБ").arg(MegabytesLimit()));
    }
    return bytes;
}

}  // namespace

QString FormatName()
{
    // Encode writes this and CheckedVersion compares it exactly, case included. It goes into the
    // header unescaped, so it must hold no quote, backslash or control character.
    return QStringLiteral("Veltrano data");
}

QString Suffix()
{
    return QStringLiteral("veltrano");
}

// Puts no limit on the size and does not check the separator; Save does both around this call.
QByteArray Encode(const Entries& entries)
{
    QJsonObject root;
    root.insert(SeparatorKey, CharacterText(entries.DecimalSeparator));
    root.insert(QStringLiteral("Form2"), FieldsObject(entries.Durations));
    root.insert(QStringLiteral("Form3"), FieldsObject(entries.Salaries));
    // The single price is treated as a list of one, so it is stored as Form4.Edit1 by the same
    // code as the longer lists.
    root.insert(QStringLiteral("Form4"), FieldsObject(std::span(&entries.PowerPrice, 1)));
    QJsonArray calculated;
    for (const bool section : entries.Calculated) calculated.append(section);
    root.insert(CalculatedKey, calculated);
    // The format and its version open the file (Qt would sort them among the
    // other keys), so that a reader, and the desktop's type detection, meet
    // them in the first line.
    QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    const QByteArray header = "{\n    \"" + FormatKey.toUtf8() + "\": \"" + FormatName().toUtf8() +
                              "\",\n    \"" + VersionKey.toUtf8() +
                              "\": " + QByteArray::number(Version) + ",\n";
    // The two bytes replaced are the opening brace and its line break. The header brings its own
    // and ends in a comma, which is valid because other entries always follow. Its four spaces
    // match Qt's indentation.
    return json.replace(0, 2, header);
}

Entries Decode(const QByteArray& bytes)
{
    // Load has already applied this limit, but bytes can also come here without passing through a
    // file.
    if (bytes.size() > MaximumSize) {
        Reject(QStringLiteral("файл больше %1 МБ").arg(MegabytesLimit()));
    }
    const QJsonDocument document = Parsed(bytes);
    if (!document.isObject()) Reject(QStringLiteral("это не файл данных Veltrano"));
    const QJsonObject root = document.object();
    const int version = CheckedVersion(root);

    Entries entries;
    // The views point into entries, so reading the fields below fills it in place. A window added
    // here must also be written by Encode under the same name, and the other way round.
    const MutableWindowFields windows[] = {
        {QStringLiteral("Form2"), entries.Durations},
        {QStringLiteral("Form3"), entries.Salaries},
        {QStringLiteral("Form4"), std::span(&entries.PowerPrice, 1)},
    };
    // Runs before the separator and the fields are read, so an unknown entry is the first thing
    // reported after the version.
    RejectUnknownKeys(root, version, windows);
    entries.DecimalSeparator = SeparatorOf(root);
    for (const auto& window : windows) ReadFields(root, window);
    // Before the file recorded it, a file's sections were all calculated when it opened.
    if (version >= FirstVersionWithCalculated) {
        entries.Calculated = CalculatedOf(root);
    } else {
        entries.Calculated.fill(true);
    }
    return entries;
}

void Save(const QString& path, const Entries& entries)
{
    // Every call throws, so the code after a failed check is not reached. Save refuses here what
    // Decode would refuse later: an impossible separator or too many bytes.
    const auto refuse = [&](const QString& reason) {
        throw DocumentError(QStringLiteral("Не удалось сохранить файл «%1»: %2, такой файл не "
                                           "открыть")
                                .arg(Shown(path), reason));
    };
    if (!Entries::IsPossibleSeparator(entries.DecimalSeparator)) {
        refuse(ImpossibleSeparator(entries.DecimalSeparator));
    }
    const QByteArray bytes = Encode(entries);
    if (bytes.size() > MaximumSize) {
        refuse(QStringLiteral("записи занимают больше %1 МБ").arg(MegabytesLimit()));
    }
    // The disk is first touched here, so a refusal above leaves an earlier file as it was.
    AtomicFile::Write(path, bytes);
}

Entries Load(const QString& path)
{
    // Outside the try: these errors already name the file, and catching them would wrap the
    // message twice.
    const QByteArray bytes = ReadWholeFile(path);
    try {
        return Decode(bytes);
    } catch (const DocumentError& error) {
        // Turns Decode's bare reason into the full message with the path. CannotOpen does not
        // return, so this branch needs no return value.
        CannotOpen(path, error.Message());
    }
}

}  // namespace Document::DataFile
