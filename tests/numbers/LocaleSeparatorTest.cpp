// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator from the locale, and its re-reading when a locale
// change is announced.
#include "numbers/LocaleSeparator.h"
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QString>

namespace {

using Numbers::DecimalSeparator;

// Two conversions are checked first, from a symbol and from a QLocale to one char32_t. The later
// tests cover the separator shared by the whole process, which follows Qt's default locale only
// when it is read again, either by a direct call or after a posted LocaleChange event. Those tests
// use a fixture that resets both the default locale and the separator, and main creates the
// application object that event delivery needs.
TEST(LocaleSeparator, OneCharacterElseFullStop)
{
    struct Case {
        QString symbol;
        char32_t separator;
    };
    // Characters are counted, not UTF-16 units: U+1D7CE and ",," both have a size of 2, yet only
    // the first is a single character.
    const Case cases[] = {
        {QStringLiteral(","), U','},
        {QStringLiteral("."), U'.'},
        {QString::fromUtf8("\xD9\xAB"), U'\u066B'},            // Arabic decimal separator
        {QString::fromUcs4(U"\U0001D7CE", 1), U'\U0001D7CE'},  // one character, two UTF-16 units
        {QString(), U'.'},
        {QStringLiteral(",,"), U'.'},
        {QString::fromUtf8("\xE2\x80\x8F,"), U'.'},  // a mark and a comma
    };
    for (const Case& c : cases)
        EXPECT_EQ(Numbers::SeparatorOfDecimalSymbol(c.symbol), c.separator)
            << c.symbol.toStdString();
}

TEST(LocaleSeparator, FromQtLocaleData)
{
    EXPECT_EQ(Numbers::SeparatorOfLocale(QLocale("ru_RU")), U',');
    EXPECT_EQ(Numbers::SeparatorOfLocale(QLocale("C")), U'.');
    EXPECT_EQ(Numbers::SeparatorOfLocale(QLocale("en_US")), U'.');
    EXPECT_EQ(Numbers::SeparatorOfLocale(QLocale("de_DE")), U',');
}

// The default locale and the separator outlive a test, so both are put back even when an
// expectation failed. The separator is set directly because changing the default locale does not
// alter it.
class LocaleChangeTest : public testing::Test {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        Numbers::SetDecimalSeparator(U'.');
    }
};

TEST_F(LocaleChangeTest, DefaultLocaleIsReadOnRequest)
{
    QLocale::setDefault(QLocale("ru_RU"));
    Numbers::ReadSeparatorFromUserLocale();
    EXPECT_EQ(DecimalSeparator(), U',');
    QLocale::setDefault(QLocale("C"));
    Numbers::ReadSeparatorFromUserLocale();
    EXPECT_EQ(DecimalSeparator(), U'.');
}

TEST_F(LocaleChangeTest, ReadAgainWhenALocaleChangeIsPosted)
{
    QLocale::setDefault(QLocale("C"));
    Numbers::WatchLocaleChanges(QCoreApplication::instance());
    Numbers::WatchLocaleChanges(
        QCoreApplication::instance());  // a second call adds no second watcher
    EXPECT_EQ(DecimalSeparator(), U'.');

    QLocale::setDefault(QLocale("ru_RU"));
    EXPECT_EQ(DecimalSeparator(), U'.');  // nothing announced yet
    // The event goes to an object unrelated to the watcher's application argument, so the watcher
    // must notice locale changes sent to other receivers too.
    QObject anyObject;
    QCoreApplication::postEvent(&anyObject, new QEvent(QEvent::LocaleChange));
    // postEvent only queues the event, and no event loop runs here, so this call delivers it. The
    // queue owns the event, which is why it is made with new.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(DecimalSeparator(), U',');

    QLocale::setDefault(QLocale("C"));
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(DecimalSeparator(), U'.');

    // Other events leave the separator alone.
    QLocale::setDefault(QLocale("ru_RU"));
    // The default is already ru_RU, so a needless reading would show up as a comma.
    QCoreApplication::postEvent(&anyObject, new QEvent(QEvent::LanguageChange));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(DecimalSeparator(), U'.');
}

}  // namespace

// The application object must exist before the tests run, since they pass
// QCoreApplication::instance() to the watcher and post events to it.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
