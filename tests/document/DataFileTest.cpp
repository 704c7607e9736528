// SPDX-License-Identifier: GPL-3.0-or-later
// The data file: what is written, what is read back, every kind of file that
// is refused with its reason, and saves that fail without harming the file
// that was there before.
#include "document/DataFile.h"
#include "document/AtomicFile.h"
#include "document/DocumentError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace DataFile = Document::DataFile;
using Document::DocumentError;
using Document::Entries;

// Texts that a careless writer or reader would change: blanks at the ends,
// quotes and backslashes, control characters and a NUL, characters outside
// the basic plane, a long text.
Entries AwkwardEntries()
{
    Entries e;
    // Numbering the fields 1 to 9 makes two exchanged fields show up as a difference, which equal
    // texts would hide.
    for (std::size_t i = 0; i < e.Durations.size(); ++i) e.Durations[i] = QString::number(i + 1);
    e.Durations[2] = QStringLiteral("  $1F ");
    e.Salaries[0] = QString::fromUtf8("ведущий \"инженер\" \\ C:\\путь");
    // The NUL comes first, so code that takes it for the end of the string would lose the whole
    // text. It is built from a QChar to make a string of one character.
    e.Salaries[1] = QString(QChar(u'\0')) + QStringLiteral("a\tb\nc\r");
    e.Salaries[2] = QString::fromUtf8("\U0001F600 \u066B \u200F");
    e.Salaries[9] = QStringLiteral("12345,67");
    e.Salaries[10] = QString(100000, QChar(u'9'));
    // Beyond the range of a double, so it survives only if the field is carried as text and never
    // passes through a number.
    e.Salaries[17] = QStringLiteral("1e400");
    e.PowerPrice = QStringLiteral("3,4");
    e.DecimalSeparator = U',';
    return e;
}

// Uses EXPECT because ASSERT returns without a value and so needs a void function. If the file
// does not open, the result is empty and the caller's comparison fails too.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// ASSERT leaves this helper, not the calling test, which goes on after a failure. The file is
// closed, and so flushed, when the helper returns.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The message of the DocumentError that the action throws, or "" if none.
std::string MessageOf(const std::function<void()>& action)
{
    // Other exceptions pass through and fail the test, so a refusal counts only if it comes as a
    // DocumentError. An empty result means that the action succeeded, which makes the callers'
    // comparisons with a reason fail.
    try {
        action();
    } catch (const DocumentError& error) {
        return error.Message().toStdString();
    }
    return {};
}

// A valid file's object with one change made to it.
QByteArray ValidWith(const std::function<void(QJsonObject&)>& change)
{
    // Starting from what Encode writes leaves the change as the single reason for a refusal. A
    // QJsonObject holds each key once, so a repeated key cannot be made this way; the test for
    // those edits the bytes instead.
    QJsonObject root = QJsonDocument::fromJson(DataFile::Encode(Entries{})).object();
    change(root);
    return QJsonDocument(root).toJson();
}

QJsonObject WithField(QJsonObject root, const QString& window, const QString& field,
                      const QJsonValue& value)
{
    // toObject() returns a copy, so the changed fields have to be inserted back into the root. A
    // field that exists is replaced, an unknown one is added.
    QJsonObject fields = root.value(window).toObject();
    fields.insert(field, value);
    root.insert(window, fields);
    return root;
}

// Goes round twice, in memory and through a file with a Cyrillic name, so a failure of the second
// part alone points to the saving or loading.
TEST(DataFile, EveryTextRoundTripsExactly)
{
    const Entries entries = AwkwardEntries();
    EXPECT_EQ(DataFile::Decode(DataFile::Encode(entries)), entries);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("проект.veltrano"));
    DataFile::Save(path, entries);
    EXPECT_EQ(DataFile::Load(path), entries);

    // One character outside the basic plane is still one separator: a check that counted QString's
    // units would see two and refuse it.
    Entries other = entries;
    other.DecimalSeparator = U'\U0001D7CE';  // a separator of two UTF-16 units
    EXPECT_EQ(DataFile::Decode(DataFile::Encode(other)), other);
}

// Fixes the names in the file: array indexes count from 0 and fields from 1, so Durations[8] is
// Form2.Edit9 and Salaries[17] is Form3.Edit18. Files already saved depend on these names.
TEST(DataFile, WritesNamedFieldsUnderItsFormatAndVersion)
{
    Entries entries;
    entries.Durations[8] = QStringLiteral("девять");
    entries.Salaries[17] = QStringLiteral("18");
    entries.PowerPrice = QStringLiteral("3.4");
    const QJsonObject root = QJsonDocument::fromJson(DataFile::Encode(entries)).object();
    EXPECT_EQ(root.value("format").toString(), QStringLiteral("Veltrano data"));
    EXPECT_EQ(root.value("version").toInt(), 2);
    EXPECT_EQ(root.value("decimalSeparator").toString(), QStringLiteral("."));
    EXPECT_EQ(root.value("Form2").toObject().value("Edit9").toString(), QStringLiteral("девять"));
    EXPECT_EQ(root.value("Form3").toObject().value("Edit18").toString(), QStringLiteral("18"));
    EXPECT_EQ(root.value("Form4").toObject().value("Edit1").toString(), QStringLiteral("3.4"));
    EXPECT_EQ(root.value("Form2").toObject().size(), 9);
    EXPECT_EQ(root.value("Form3").toObject().size(), 18);
    EXPECT_EQ(root.value("Form4").toObject().size(), 1);
    EXPECT_EQ(root.value("calculated").toArray(), QJsonArray({false, false, false, false, false}));
    // Format, version, three windows, the separator and the calculated sections; a new entry has
    // to be added here knowingly, since the reader refuses entries it does not know.
    EXPECT_EQ(root.size(), 7);
    // The parsed object does not keep the order of the keys, so the order and the indent of four
    // blanks are checked on the bytes themselves.
    EXPECT_TRUE(DataFile::Encode(entries).startsWith(
        "{\n    \"format\": \"Veltrano data\",\n    \"version\": 2,\n    \"Form2\": {"));
}

TEST(DataFile, RefusesWhatIsNotItsFileWithTheReason)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        // A part of the expected message, enough to tell this refusal from the others.
        const char* reason;
    };
    // The cases go from bytes that are no JSON, through the format, version and separator, to
    // single fields. In the invalid UTF-8, C3 opens a two-byte character that 28 cannot finish. A
    // version of 3 is reported as newer, while 0, 1.5 and the text "1" are wrong numbers. The last
    // case is one byte over the limit.
    const Case cases[] = {
        {"empty", "", "не в формате JSON"},
        {"plain text", "Tpi = ti*Ri", "не в формате JSON (ошибка в строке 1, столбце 1)"},
        {"cut short", DataFile::Encode(Entries{}).chopped(3), "не в формате JSON"},
        {"invalid UTF-8", "{\"format\": \"\xC3\x28\"}", "не в формате JSON"},
        {"an array", "[1, 2]", "это не файл данных Veltrano"},
        {"no format", ValidWith([](QJsonObject& r) { r.remove("format"); }), "формат не указан"},
        {"another format", ValidWith([](QJsonObject& r) { r.insert("format", "spreadsheet"); }),
         "формат «spreadsheet»"},
        {"newer version", ValidWith([](QJsonObject& r) { r.insert("version", 3); }),
         "более новой версией программы (версия формата 3, эта программа читает версию 2)"},
        {"version as text", ValidWith([](QJsonObject& r) { r.insert("version", "1"); }),
         "неверный номер версии"},
        {"fractional version", ValidWith([](QJsonObject& r) { r.insert("version", 1.5); }),
         "неверный номер версии"},
        {"version zero", ValidWith([](QJsonObject& r) { r.insert("version", 0); }),
         "неверный номер версии"},
        {"no separator", ValidWith([](QJsonObject& r) { r.remove("decimalSeparator"); }),
         "десятичный разделитель"},
        {"two-character separator",
         ValidWith([](QJsonObject& r) { r.insert("decimalSeparator", ",,"); }),
         "нужен один символ"},
        {"separator as a number",
         ValidWith([](QJsonObject& r) { r.insert("decimalSeparator", 44); }), "нужен один символ"},
        {"a number for a text",
         ValidWith([](QJsonObject& r) { r = WithField(r, "Form3", "Edit12", 5000); }),
         "поле Form3.Edit12 — не текст"},
        {"null for a text",
         ValidWith([](QJsonObject& r) { r = WithField(r, "Form4", "Edit1", QJsonValue()); }),
         "поле Form4.Edit1 — не текст"},
        {"a missing field", ValidWith([](QJsonObject& r) {
             // The window's fields are a copy, so after the removal they must be put back, or the
             // file would stay valid.
             QJsonObject f = r.value("Form2").toObject();
             f.remove("Edit9");
             r.insert("Form2", f);
         }),
         "нет поля Form2.Edit9"},
        {"a missing window", ValidWith([](QJsonObject& r) { r.remove("Form3"); }),
         "нет полей окна Form3"},
        {"a window as a list", ValidWith([](QJsonObject& r) { r.insert("Form4", QJsonArray()); }),
         "поля окна Form4 записаны не как набор полей"},
        {"an unknown field",
         ValidWith([](QJsonObject& r) { r = WithField(r, "Form2", "Edit10", "1"); }),
         "неизвестное поле Form2.Edit10"},
        {"an unknown entry", ValidWith([](QJsonObject& r) { r.insert("Form5", "x"); }),
         "неизвестная запись «Form5»"},
        {"over the limit", QByteArray(DataFile::MaximumSize + 1, ' '), "файл больше 4 МБ"},
    };
    for (const Case& c : cases) {
        const std::string message = MessageOf([&] { DataFile::Decode(c.bytes); });
        // Had Decode accepted the bytes, the message would be empty and the search would fail as
        // well.
        EXPECT_NE(message.find(c.reason), std::string::npos)
            << c.what << ": got \"" << message << "\"";
    }
}

// A file as version 1 wrote it: no record of the sections calculated.
QByteArray VersionOneFile(const Entries& entries)
{
    // Made from the present encoder's output, so it follows any change to the other fields;
    // whatever version 1 lacked must be removed here.
    QJsonObject root = QJsonDocument::fromJson(DataFile::Encode(entries)).object();
    root.remove("calculated");
    root.insert("version", 1);
    return QJsonDocument(root).toJson();
}

TEST(DataFile, RecordsWhichSectionsWereCalculated)
{
    Entries entries = AwkwardEntries();
    // The uneven patterns matter: true, true, false, true, false read backwards would give a
    // different list, so a reversed order cannot pass.
    for (const auto& calculated :
         {std::array{false, false, false, false, false},
          std::array{true, false, false, false, false}, std::array{true, true, false, true, false},
          std::array{true, true, true, true, true}}) {
        entries.Calculated = calculated;
        EXPECT_EQ(DataFile::Decode(DataFile::Encode(entries)).Calculated, calculated);
    }
    entries.Calculated = {true, false, true, false, false};
    // Decoding what was encoded would also succeed with a wrong order on both sides; reading the
    // array itself fixes the order in the file.
    const QJsonObject root = QJsonDocument::fromJson(DataFile::Encode(entries)).object();
    EXPECT_EQ(root.value("calculated").toArray(), QJsonArray({true, false, true, false, false}));
}

TEST(DataFile, AVersionOneFileOpensWithEverySectionCalculated)
{
    Entries entries = AwkwardEntries();
    const Entries read = DataFile::Decode(VersionOneFile(entries));
    // The entries went in with no section calculated, and the file does not say so; the reader has
    // to supply true for all five.
    entries.Calculated.fill(true);
    EXPECT_EQ(read, entries);

    // The same entry that version 2 requires is unknown in version 1, even with the values the
    // reader would assume: the set of allowed entries depends on the version.
    QJsonObject withRecord = QJsonDocument::fromJson(VersionOneFile(entries)).object();
    withRecord.insert("calculated", QJsonArray({true, true, true, true, true}));
    const std::string message =
        MessageOf([&] { DataFile::Decode(QJsonDocument(withRecord).toJson()); });
    EXPECT_EQ(message, "неизвестная запись «calculated»");
}

TEST(DataFile, RefusesARecordOfCalculatedSectionsThatIsNotFiveYesOrNo)
{
    // A wrong type, lists of two and of six, a number and a text in place of a yes or no, and an
    // object. Neither 1 nor "true" is converted to a boolean.
    const QJsonValue wrong[] = {QJsonValue(),
                                QJsonValue(true),
                                QJsonArray({true, true}),
                                QJsonArray({true, true, true, true, true, true}),
                                QJsonArray({true, true, 1, true, true}),
                                QJsonArray({true, true, "true", true, true}),
                                QJsonObject({{"1", true}})};
    for (const QJsonValue& value : wrong) {
        const QByteArray bytes = ValidWith([&](QJsonObject& r) {
            // In this table a null stands for a file without the entry, not for an entry whose
            // value is null.
            if (value.isNull()) {
                r.remove("calculated");
            } else {
                r.insert("calculated", value);
            }
        });
        EXPECT_EQ(MessageOf([&] { DataFile::Decode(bytes); }),
                  "рассчитанные разделы записаны неверно: нужен список из пяти значений true или "
                  "false")
            << bytes.toStdString();
    }
}

TEST(DataFile, RefusesASeparatorNoNumberCouldHave)
{
    const struct {
        QString separator;
        // How the message shows the character: a visible one in quotes, a blank, control or
        // direction mark by its code, since it could not be seen between quotes.
        const char* shown;
    } cases[] = {
        {"0", "«0»"},
        {"7", "«7»"},
        {"-", "«-»"},
        {"+", "«+»"},
        {"E", "«E»"},
        {"e", "«e»"},
        {" ", "U+0020"},
        {"\t", "U+0009"},
        {"\u00A0", "U+00A0"},
        {"\u200E", "U+200E"},
        {QString(QChar(0)), "U+0000"},
    };
    // The whole message is compared, so a change of its wording has to be repeated here and in the
    // check of Save below.
    for (const auto& c : cases) {
        const QByteArray bytes =
            ValidWith([&](QJsonObject& r) { r.insert("decimalSeparator", c.separator); });
        EXPECT_EQ(MessageOf([&] { DataFile::Decode(bytes); }),
                  std::string("десятичный разделитель ") + c.shown +
                      " невозможен: им не бывает цифра, знак «+» или «-», буква E или e, пробел "
                      "или управляющий символ");
    }
    // The rule excludes characters and does not list the permitted ones: even a slash goes through
    // and comes back unchanged.
    for (const char32_t possible : {U'.', U',', U'\u066B', U'/'}) {
        Entries entries = AwkwardEntries();
        entries.DecimalSeparator = possible;
        EXPECT_EQ(DataFile::Decode(DataFile::Encode(entries)), entries);
    }

    // Nor is a file written that could not be opened again.
    QTemporaryDir dir;
    Entries entries;
    // Save applies the reader's rule before it writes: the message ends with the reason that such
    // a file could not be opened, and no file appears at the path.
    entries.DecimalSeparator = U'0';
    const QString path = dir.filePath(QStringLiteral("zero.veltrano"));
    EXPECT_EQ(MessageOf([&] { DataFile::Save(path, entries); }),
              "Не удалось сохранить файл «" + path.toStdString() +
                  "»: десятичный разделитель «0» невозможен: им не бывает цифра, знак «+» или "
                  "«-», буква E или e, пробел или управляющий символ, такой файл не открыть");
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(DataFile, RefusesAKeyGivenTwiceAtAnyDepthNamingWhere)
{
    const QByteArray valid = DataFile::Encode(Entries{});
    // The line of the second key and its column in characters.
    const struct {
        const char* what;
        QByteArray bytes;
        // The columns count characters from 1 to the second key's opening quote. For Edit1 that is
        // 8 blanks and the 15 characters of the first pair, so 24. In the Cyrillic case six
        // letters of two bytes each come before it: column 48 in characters would be 54 in bytes.
        const char* message;
    } cases[] = {
        {"the version",
         QByteArray(valid).replace("\"version\": 2,", "\"version\": 2,\n    \"version\": 1,"),
         "ключ «version» повторяется (строка 4, столбец 5)"},
        {"a field",
         QByteArray(valid).replace("\"Edit1\": \"\",", "\"Edit1\": \"15\", \"Edit1\": \"999\","),
         "ключ «Edit1» повторяется (строка 5, столбец 24)"},
        {"a window", QByteArray(valid).replace("\"Form4\": {", "\"Form3\": {"),
         "ключ «Form3» повторяется"},
        {"spelt with an escape",
         QByteArray(valid).replace("\"format\": \"Veltrano data\",",
                                   "\"format\": \"Veltrano data\", \"f\\u006Frmat\": \"x\","),
         "ключ «format» повторяется (строка 2, столбец 32)"},
        {"after Cyrillic text on its line",
         "{\"format\": \"Veltrano data\", \"ключ\": {\"я\": \"ё\", \"я\": 1}}",
         "ключ «я» повторяется (строка 1, столбец 48)"},
    };
    for (const auto& c : cases) {
        const std::string message = MessageOf([&] { DataFile::Decode(c.bytes); });
        // rfind from position 0 finds the text just at the very start, so this asks whether the
        // message begins with it; the case of the window leaves its position open.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
    }
    // The same name in two objects, or as a value, is no repetition.
    EXPECT_EQ(DataFile::Decode(valid), Entries{});
    // Texts that look like keys must not count as such: one equals a field's name, the other holds
    // quotes and a colon, which the file stores escaped.
    Entries named;
    named.Salaries[0] = QStringLiteral("Edit1");
    named.Durations[0] = QStringLiteral("\"Edit2\": ");
    EXPECT_EQ(DataFile::Decode(DataFile::Encode(named)), named);
}

TEST(DataFile, NamesTheLineAndColumnOfAnErrorInCharacters)
{
    const struct {
        QByteArray bytes;
        // The position is where the faulty value starts, counted in characters. In the second case
        // two blanks, the quoted letter, the colon and a blank fill columns 1 to 7, so x stands in
        // 8. For the cut word "tru" it is the t, and for text after the closing brace the first
        // character that is not a blank.
        const char* position;
    } cases[] = {
        {"", "строке 1, столбце 1"},
        {"{\n  \"а\": x\n}", "строке 2, столбце 8"},
        {"{\n  \"раздел\": \"ё\",\n  \"б\": 1,}", "строке 3, столбце 10"},
        {"{\"ы\": tru}", "строке 1, столбце 7"},
        {"{\"a\": 1}\n\n  x", "строке 3, столбце 3"},
    };
    for (const auto& c : cases) {
        const std::string message = MessageOf([&] { DataFile::Decode(c.bytes); });
        EXPECT_NE(
            message.find(std::string("текст не в формате JSON (ошибка в ") + c.position + ")"),
            std::string::npos)
            << message;
    }
}

TEST(DataFile, ReadsBlanksAroundItsJsonAndAFileAtTheLimit)
{
    QByteArray padded = " \n" + DataFile::Encode(AwkwardEntries()) + "\n\t ";
    EXPECT_EQ(DataFile::Decode(padded), AwkwardEntries());
    // Fills the file up to exactly the limit, which is still accepted; the table of refusals above
    // has the file one byte larger.
    padded.append(QByteArray(DataFile::MaximumSize - padded.size(), ' '));
    EXPECT_EQ(DataFile::Decode(padded), AwkwardEntries());
}

// GoogleTest builds a new fixture object for each test, so each starts with an empty folder of its
// own, removed with the object. The tests that count files in the folder rely on this.
class DataFileOnDisk : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(DataFileOnDisk, RefusesFilesThatCannotBeReadNamingThem)
{
    const QString folder = Path(QStringLiteral("папка.veltrano"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = Path(QStringLiteral("pipe.veltrano"));
    // Opening a pipe to read it normally waits for a writer, and there is none here: Load has to
    // look at the kind of file first, or this test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString big = Path(QStringLiteral("big.veltrano"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sets the length without writing the contents.
        ASSERT_TRUE(file.resize(DataFile::MaximumSize + 1));
    }
    const QString text = Path(QStringLiteral("notes.veltrano"));
    WriteFile(text, "not a data file");
    const QString locked = Path(QStringLiteral("locked.veltrano"));
    DataFile::Save(locked, Entries{});
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    // Root can read the file in spite of its permissions; this tells the loop below that the two
    // cases about permissions cannot be tested.
    const bool lockedIsUnreadable = !QFile(locked).open(QIODevice::ReadOnly);
    const QString loop = Path(QStringLiteral("кольцо.veltrano"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("кольцо2.veltrano")), loop));
    // The two links point at each other, so following them never reaches a file; the dangling link
    // below does end, at a name that does not exist.
    ASSERT_TRUE(QFile::link(loop, Path(QStringLiteral("кольцо2.veltrano"))));
    const QString dangling = Path(QStringLiteral("ссылка.veltrano"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("удалён.veltrano")), dangling));
    const QString closed = Path(QStringLiteral("закрыта"));
    ASSERT_TRUE(QDir().mkdir(closed));
    const QString inClosed = QDir(closed).filePath(QStringLiteral("данные.veltrano"));
    // Saved while the folder is still open: without the execute permission, removed next, no path
    // through the folder can be followed, whatever the file's own permissions are.
    DataFile::Save(inClosed, Entries{});
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {Path(QStringLiteral("нет такого.veltrano")), "файла нет"},
        {folder, "это папка"},
        {pipe, "это не обычный файл"},
        {big, "файл больше 4 МБ"},
        {text, "не в формате JSON"},
        {locked, "нет права чтения"},
        {loop, "ссылки на файл замыкаются в круг"},
        {dangling, "ссылка ведёт к файлу, которого нет"},
        {inClosed, "нет права доступа к папке файла"},
    };
    for (const Case& c : cases) {
        if ((c.path == locked || c.path == inClosed) && !lockedIsUnreadable) {
            ADD_FAILURE() << "run this test as an ordinary user: root reads every file";
            continue;
        }
        const std::string message = MessageOf([&] { DataFile::Load(c.path); });
        const std::string expected =
            "Не удалось открыть файл данных «" + c.path.toStdString() + "»: ";
        // The path must stand in the message's beginning, and the reason may follow anywhere; both
        // are needed to tell the user which file and why.
        EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    // The execute permission is given back so that the temporary folder can be emptied and
    // removed.
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Every failed save leaves the earlier file exactly as it was.
class FailedSave : public DataFileOnDisk {
protected:
    // Prepares two contents of very different size: the earlier one must fit wherever the tests
    // put it, the newer one, with a field of 300000 digits, must exceed both the small disk and
    // the limit set on written files.
    void SetUp() override
    {
        Entries small = AwkwardEntries();
        small.Salaries[10] = QStringLiteral("25000");  // small enough for a small disk
        earlier_ = DataFile::Encode(small);
        newer_.Salaries[10] = QString(300000, QChar(u'7'));  // larger than a small disk
    }

    // An empty result means the save went through, which the tests that use this count as a
    // failure.
    std::string SaveOver(const QString& path)
    {
        return MessageOf([&] { DataFile::Save(path, newer_); });
    }

    QByteArray earlier_;
    Entries newer_;
};

TEST_F(FailedSave, IntoAMissingFolderOrOntoAFolderOrADevice)
{
    const std::string missing = SaveOver(Path(QStringLiteral("нет/данные.veltrano")));
    // The message names the folder that is missing, not just the file, so the user sees which part
    // of the path is wrong.
    EXPECT_NE(missing.find("папки «" + Path(QStringLiteral("нет")).toStdString() + "» нет"),
              std::string::npos)
        << missing;

    const QString folder = Path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_NE(SaveOver(folder).find("это папка"), std::string::npos);
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A device such as /dev/full would be replaced by a plain file.
    const std::string device = SaveOver(QStringLiteral("/dev/full"));
    EXPECT_EQ(device, "Не удалось сохранить файл «/dev/full»: это не обычный файл");
    // Asks the system afterwards whether the name still belongs to a character device, since a
    // right message alone would not show that the device was left in place.
    struct stat status {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(FailedSave, IntoAReadOnlyFolderKeepsTheEarlierFile)
{
    const QString path = Path(QStringLiteral("данные.veltrano"));
    WriteFile(path, earlier_);
    // The file itself stays writable; what is denied is creating or renaming anything in its
    // folder, which a save through a temporary file needs.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const std::string message = SaveOver(path);
    // Restored before the first assertion, which may leave the test: the fixture could not empty a
    // folder without write permission.
    QFile::setPermissions(dir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(message.empty()) << "run this test as an ordinary user: root writes anywhere";
    EXPECT_EQ(message, "Не удалось сохранить файл «" + path.toStdString() +
                           "»: нет права записи в папку «" + dir_.path().toStdString() + "»");
    EXPECT_EQ(ReadFile(path), earlier_);
}

// The rename could replace a file the user may not write: refused as a write would be.
TEST_F(FailedSave, OverAWriteProtectedFileKeepsIt)
{
    const QString path = Path(QStringLiteral("защищён.veltrano"));
    WriteFile(path, earlier_);
    // The folder stays writable, so the system would allow a rename over this file; the refusal
    // has to come from a check of the file's own permission.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    const std::string message = SaveOver(path);
    ASSERT_FALSE(message.empty()) << "run this test as an ordinary user: root writes every file";
    EXPECT_EQ(message,
              "Не удалось сохранить файл «" + path.toStdString() + "»: файл защищён от записи");
    EXPECT_EQ(ReadFile(path), earlier_);
    // Just the earlier file is left. Temporary files begin with a dot, so without QDir::Hidden a
    // forgotten one would not be counted.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A limit on the size of the files this process writes fails the write as a
// full disk does, on any machine and for any user.
TEST_F(FailedSave, WhenTheWriteFailsKeepsTheEarlierFile)
{
    const QString path = Path(QStringLiteral("данные.veltrano"));
    WriteFile(path, earlier_);
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write return an error that Save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // 64 KiB is 65536 bytes, well below the 300000 digits to be saved. Just the soft limit is
    // lowered, because a process without privileges may raise it again up to the hard one.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string message = SaveOver(path);
    // Limit and handler belong to the whole process, so both are put back before any check that
    // may end the test, or later tests would write under them.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(message,
              "Не удалось сохранить файл «" + path.toStdString() + "»: ошибка записи на диск");
    EXPECT_EQ(ReadFile(path), earlier_);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FailedSave, OntoAFullDiskSaysSoAndKeepsTheEarlierFile)
{
    const QByteArray disk = qgetenv("VELTRANO_SMALL_DISK");
    // A disk that is really full needs a mounted file system of a small size, which the test
    // cannot make itself; without the variable it is skipped, not passed.
    if (disk.isEmpty()) GTEST_SKIP() << "no small disk mounted (tests/document/as-user.sh does it)";
    const QString path = QDir(QString::fromLocal8Bit(disk)).filePath(QStringLiteral("d.veltrano"));
    WriteFile(path, earlier_);
    const std::string message = SaveOver(path);
    EXPECT_EQ(message,
              "Не удалось сохранить файл «" + path.toStdString() + "»: на диске не хватает места");
    EXPECT_EQ(ReadFile(path), earlier_);
    // The small disk is not part of the fixture's folder, so the file is removed by hand to leave
    // its space to the next test.
    QFile::remove(path);
}

// An ordinary file of about a kilobyte, saved where the disk has no page
// left: the write that a buffer would take whole must fail here.
TEST_F(FailedSave, OfAnOrdinaryFileOntoAFullDiskSaysSoAndKeepsTheEarlierFile)
{
    const QByteArray disk = qgetenv("VELTRANO_SMALL_DISK");
    if (disk.isEmpty()) GTEST_SKIP() << "no small disk mounted (tests/document/as-user.sh does it)";
    const QDir folder(QString::fromLocal8Bit(disk));
    const QString path = folder.filePath(QStringLiteral("проект.veltrano"));
    Entries ordinary = AwkwardEntries();
    // Replaces the field of 100000 digits, and the next line the one with control characters, to
    // get the size of an ordinary file.
    ordinary.Salaries[10] = QStringLiteral("25000");
    ordinary.Salaries[1] = QStringLiteral("инженер");
    const QByteArray earlier = DataFile::Encode(ordinary);
    WriteFile(path, earlier);
    const QString filler = folder.filePath(QStringLiteral("filler"));
    {
        QFile file(filler);
        // Unbuffered, so that each write reports what the disk took; a buffer would accept pages
        // for which there is no room, and the loop would go on too long.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        // Stops at the first page not written whole, which leaves the disk without a free page.
        while (file.write(page) == page.size()) {}
    }
    // One changed field makes the new contents differ from the old, so the comparison after the
    // failed save can tell which of them is on the disk.
    ordinary.Durations[0] = QStringLiteral("15");
    const QByteArray newer = DataFile::Encode(ordinary);
    // Guards the premise of the test: if the format grew or shrank beyond these bounds, the save
    // would no longer be the small write meant here.
    ASSERT_GT(newer.size(), 900);
    ASSERT_LT(newer.size(), 2000);

    const std::string message = MessageOf([&] { DataFile::Save(path, ordinary); });
    EXPECT_EQ(message,
              "Не удалось сохранить файл «" + path.toStdString() + "»: на диске не хватает места");
    EXPECT_EQ(ReadFile(path), earlier);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).size(), 2);  // the file and the filler
    QFile::remove(filler);
    // The same save succeeds once the filler is gone, which shows that the lack of space was the
    // reason and that the failed attempt blocks nothing.
    DataFile::Save(path, ordinary);  // with room again
    EXPECT_EQ(ReadFile(path), newer);
    QFile::remove(path);
}

TEST(DataFile, RefusesToSaveWhatItCouldNotOpenAgain)
{
    QTemporaryDir dir;
    Entries entries;
    // The digits alone just reach the limit; the names and the other fields push the file over it,
    // so the size that counts is that of the whole file.
    entries.Salaries[10] = QString(DataFile::MaximumSize, QChar(u'1'));
    const QString path = dir.filePath(QStringLiteral("huge.veltrano"));
    const std::string message = MessageOf([&] { DataFile::Save(path, entries); });
    EXPECT_NE(message.find("записи занимают больше 4 МБ"), std::string::npos) << message;
    EXPECT_FALSE(QFileInfo::exists(path));
}

class Saving : public DataFileOnDisk {
protected:
    // The schema's validator over the files: its exit status and what it said.
    static std::pair<int, QString> CheckedAgainstTheSchema(const QStringList& files)
    {
        QProcess check;
        // Joins the script's error output to its normal output, so a failed check shows both.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(
            QStringLiteral("python3"),
            QStringList{QStringLiteral(VELTRANO_TESTS_DIR "/check_schema.py"),
                        QStringLiteral(VELTRANO_PACKAGING_DIR "/veltrano-data.schema.json")} +
                files);
        // -1 for a script that did not start or finish in a minute keeps this apart from 1, the
        // status expected for a refused file; otherwise a broken python would pass as a refusal.
        if (!check.waitForFinished(60000)) return {-1, check.errorString()};
        return {check.exitCode(), QString::fromUtf8(check.readAll())};
    }
};

TEST_F(Saving, EveryFileItSavesMatchesTheSchemaItShips)
{
    // The schema is checked by the build machine's python, which a cross
    // build's emulator cannot start.
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("--version")});
    // Skips just when the program could not be started; a python that starts and then fails is
    // left to the checks below.
    if (!python.waitForFinished(60000) && python.error() == QProcess::FailedToStart)
        GTEST_SKIP() << "python3 cannot be started here";
    QStringList saved;
    const auto save = [&](const Entries& entries) {
        // The number of files saved so far gives each its own name: 0.veltrano, 1.veltrano and so
        // on.
        saved << Path(QStringLiteral("%1.veltrano").arg(saved.size()));
        DataFile::Save(saved.back(), entries);
    };
    save(Entries{});
    save(AwkwardEntries());
    for (const char32_t separator : {U'.', U',', U'\u066B', U'\U0001D7CE'}) {
        Entries entries = AwkwardEntries();
        entries.DecimalSeparator = separator;
        // Ties the record to the separator to vary both at once: the point gives true, true,
        // false, false, true, the comma true, true, true, false, false.
        entries.Calculated = {true, true, separator == U',', false, separator == U'.'};
        save(entries);
    }
    Entries all;
    all.Calculated.fill(true);
    save(all);
    const QString versionOne = Path(QStringLiteral("version1.veltrano"));
    WriteFile(versionOne, VersionOneFile(AwkwardEntries()));
    // One run of the script takes all the files together; a version 1 file is added because the
    // schema has to accept it beside version 2.
    const auto [status, output] = CheckedAgainstTheSchema(saved + QStringList{versionOne});
    EXPECT_EQ(status, 0) << output.toStdString();

    // And the schema refuses what the program refuses.
    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"a newer version", ValidWith([](QJsonObject& r) { r.insert("version", 3); })},
        {"no calculated sections in version 2",
         ValidWith([](QJsonObject& r) { r.remove("calculated"); })},
        {"four calculated sections", ValidWith([](QJsonObject& r) {
             r.insert("calculated", QJsonArray{true, true, true, true});
         })},
        {"calculated sections in version 1",
         ValidWith([](QJsonObject& r) { r.insert("version", 1); })},
        {"a digit for the separator",
         ValidWith([](QJsonObject& r) { r.insert("decimalSeparator", "0"); })},
        {"a blank for the separator",
         ValidWith([](QJsonObject& r) { r.insert("decimalSeparator", "\u00A0"); })},
        {"two characters for the separator",
         ValidWith([](QJsonObject& r) { r.insert("decimalSeparator", ",,"); })},
        {"a number for a text",
         ValidWith([](QJsonObject& r) { r = WithField(r, "Form3", "Edit12", 5000); })},
        {"an unknown field",
         ValidWith([](QJsonObject& r) { r = WithField(r, "Form2", "Edit10", "1"); })},
        {"an unknown entry", ValidWith([](QJsonObject& r) { r.insert("Form5", "x"); })},
        {"another format", ValidWith([](QJsonObject& r) { r.insert("format", "spreadsheet"); })},
    };
    // One run for each file, since the exit status covers a whole run and would not tell which of
    // several files was accepted.
    for (const auto& c : refused) {
        const QString path = Path(QStringLiteral("refused.veltrano"));
        WriteFile(path, c.bytes);
        EXPECT_FALSE(MessageOf([&] { DataFile::Decode(c.bytes); }).empty()) << c.what;
        EXPECT_EQ(CheckedAgainstTheSchema({path}).first, 1) << c.what;
    }
}

// A save killed between its temporary file and the rename: the signal of a
// file grown past the process's limit ends the writer in the middle of it.
TEST_F(Saving, AKilledSaveKeepsTheEarlierFileAndItsLeftoverGoesWithTheNextSave)
{
    const QString path = Path(QStringLiteral("проект.veltrano"));
    DataFile::Save(path, Entries{});
    const QByteArray earlier = ReadFile(path);
    Entries large;
    // 20000 digits against the limit of 4096 bytes set in the child, so the limit is passed while
    // the temporary file is being written.
    large.Salaries[10] = QString(20000, QChar(u'7'));
    // The save runs in a child process because the signal kills the whole process; the parent
    // stays to look at what is left in the folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A child inherits ignored signals, and an ignored one would turn the kill into an
        // ordinary write error, after which Save could clean up.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limited{};
        getrlimit(RLIMIT_FSIZE, &limited);
        limited.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limited);
        // Nothing may escape from the child into the test runner, or a second copy of it would go
        // on with the tests. _exit also skips the destructors, which would remove the folder the
        // parent still needs.
        try {
            DataFile::Save(path, large);
        } catch (...) {}
        _exit(0);  // not reached: the signal ends the save
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the signal ended the child; if the save had finished or failed normally, the
    // checks below would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

    EXPECT_EQ(ReadFile(path), earlier);
    const QStringList left = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    // Takes whichever of the two names is not the target's, so the test does not depend on how the
    // list is sorted.
    const QString leftover =
        left.front() == QStringLiteral("проект.veltrano") ? left.back() : left.front();
    EXPECT_TRUE(Document::AtomicFile::IsTemporaryName(leftover)) << leftover.toStdString();
    EXPECT_TRUE(leftover.startsWith(QStringLiteral(".проект.veltrano."))) << leftover.toStdString();

    // The cleaning goes by the folder and not by the target: saving another file removes what was
    // left beside this one.
    DataFile::Save(Path(QStringLiteral("другой.veltrano")), Entries{});  // any save into the folder
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("другой.veltrano"), QStringLiteral("проект.veltrano")}));
}

// What a killed save leaves beside its target: a hidden file named for it.
TEST_F(Saving, RemovesWhatAKilledSaveLeftButNotWhatASaveStillHolds)
{
    const QString path = Path(QStringLiteral("проект.veltrano"));
    DataFile::Save(path, AwkwardEntries());
    // The form of a temporary name: a dot, the target's name, ".veltrano-save." and six letters or
    // digits. The last of the four names ends in eight, so it must be left alone even though it
    // looks similar.
    const QString abandoned = Path(QStringLiteral(".проект.veltrano.veltrano-save.Ab3xZ9"));
    const QString ofAnother = Path(QStringLiteral(".отчёт.odt.veltrano-save.q1W2e3"));
    const QString held = Path(QStringLiteral(".проект.veltrano.veltrano-save.HeLd00"));
    const QString unlike = Path(QStringLiteral(".проект.veltrano.veltrano-save.toolong7"));
    for (const QString& file : {abandoned, ofAnother, held, unlike}) WriteFile(file, "{");
    // A save running at this moment holds its file locked.
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // flock locks belong to the opened file and not to the process, so a lock held here stops the
    // save although both run in the same process.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    DataFile::Save(path, Entries{});
    EXPECT_EQ(DataFile::Load(path), Entries{});
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_FALSE(QFileInfo::exists(ofAnother));
    EXPECT_TRUE(QFileInfo::exists(held));
    EXPECT_TRUE(QFileInfo::exists(unlike));  // not a name a save gives
    ::close(holder);
    // Closing the descriptor released the lock, so this save may remove the file that the first
    // one had to leave.
    DataFile::Save(path, Entries{});
    EXPECT_FALSE(QFileInfo::exists(held));
    // Beside the target just the name that does not fit the pattern remains; no temporary file of
    // the two saves is among them.
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({unlike.section(QLatin1Char('/'), -1), QStringLiteral("проект.veltrano")}));
}

TEST_F(Saving, KeepsTheEarlierFilesPermissionsAndSavesThroughALink)
{
    const QString path = Path(QStringLiteral("данные.veltrano"));
    DataFile::Save(path, Entries{});
    // Group reading is the telling part: a new file created with private permissions would lack
    // it, so it must be copied from the file replaced.
    const auto permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    DataFile::Save(path, AwkwardEntries());
    // For a file of one's own, Qt reports the current user's permissions beside the owner's; they
    // are masked out, as they were not part of what was set.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              permissions);

    const QString link = Path(QStringLiteral("ярлык.veltrano"));
    ASSERT_TRUE(QFile::link(path, link));
    // A rename onto the link's own name would put a plain file in its place; the checks ask that
    // the link remains and that its target, which held the other entries, now has the new ones.
    DataFile::Save(link, Entries{});
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(DataFile::Load(path), Entries{});
}

TEST(AtomicFile, KnowsTheNamesOfItsTemporaryFiles)
{
    using Document::AtomicFile::IsTemporaryName;
    // Accepted are a dot, a name that may itself contain dots, the marker and six letters or
    // digits. The refusals break one part each: no dot in front, five characters, a hyphen among
    // the six, no name before the marker, no marker. Since a save deletes files by this test,
    // loosening it would endanger the user's other files.
    EXPECT_TRUE(IsTemporaryName(QStringLiteral(".a.odt.veltrano-save.abcDE1")));
    EXPECT_TRUE(IsTemporaryName(QStringLiteral(".проект.veltrano.veltrano-save.000000")));
    EXPECT_FALSE(IsTemporaryName(QStringLiteral("a.odt.veltrano-save.abcDE1")));
    EXPECT_FALSE(IsTemporaryName(QStringLiteral(".a.odt.veltrano-save.abcDE")));
    EXPECT_FALSE(IsTemporaryName(QStringLiteral(".a.odt.veltrano-save.abc-E1")));
    EXPECT_FALSE(IsTemporaryName(QStringLiteral("..veltrano-save.abcDE1")));
    EXPECT_FALSE(IsTemporaryName(QStringLiteral(".a.odt.abcDE1")));
}

}  // namespace
