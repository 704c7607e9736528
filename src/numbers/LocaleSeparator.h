// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator taken from the user's locale: its one character, else ".".
#pragma once

class QCoreApplication;
class QLocale;
class QString;

namespace Numbers {

// A locale's decimal symbol as the separator: its one character (Unicode
// code point), else ".".
char32_t SeparatorOfDecimalSymbol(const QString& symbol);
char32_t SeparatorOfLocale(const QLocale& locale);

// Sets the separator from the default locale (the user's, unless the program
// set another).
void ReadSeparatorFromUserLocale();

// Reads the separator now and again whenever Qt announces a locale change.
void WatchLocaleChanges(QCoreApplication* application);

}  // namespace Numbers
