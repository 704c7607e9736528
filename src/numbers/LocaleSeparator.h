// The decimal separator taken from the user's locale: its one character, else ".".
#pragma once

class QCoreApplication;
class QLocale;

namespace Numbers {

char32_t SeparatorOfLocale(const QLocale& locale);

// Sets the separator from the default locale (the user's, unless the program
// set another).
void ReadSeparatorFromUserLocale();

// Reads the separator now and again whenever Qt announces a locale change.
void WatchLocaleChanges(QCoreApplication* application);

} // namespace Numbers
