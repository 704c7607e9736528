// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/LocaleSeparator.h"

#include "numbers/Numbers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QString>

namespace Numbers {
namespace {

// Reads the separator again whenever a locale change reaches any object.
class LocaleChangeWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LocaleChange) ReadSeparatorFromUserLocale();
        // The base filter returns false, so the event still reaches the watched object.
        return QObject::eventFilter(watched, event);
    }
};

constexpr const char* WatcherName = "Numbers::LocaleChangeWatcher";

}  // namespace

char32_t SeparatorOfDecimalSymbol(const QString& symbol)
{
    const QList<uint> codePoints = symbol.toUcs4();
    // Counting code points rather than UTF-16 units lets a surrogate pair pass as one character;
    // an empty or longer symbol falls back.
    if (codePoints.size() != 1) return U'.';
    return static_cast<char32_t>(codePoints.front());
}

char32_t SeparatorOfLocale(const QLocale& locale)
{
    return SeparatorOfDecimalSymbol(locale.decimalPoint());
}

void ReadSeparatorFromUserLocale()
{
    SetDecimalSeparator(SeparatorOfLocale(QLocale()));
}

void WatchLocaleChanges(QCoreApplication* application)
{
    ReadSeparatorFromUserLocale();
    // With a null application the separator is still read once, but not watched. The name lookup
    // keeps repeated calls from stacking watchers.
    if (application == nullptr ||
        application->findChild<QObject*>(WatcherName, Qt::FindDirectChildrenOnly))
        return;
    // The application owns the watcher as its direct child, which is also where the lookup above
    // searches. Installed on the application object, the filter sees events sent to other objects
    // too.
    auto* watcher = new LocaleChangeWatcher(application);
    watcher->setObjectName(WatcherName);
    application->installEventFilter(watcher);
}

}  // namespace Numbers
