// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style: the desktop's own, drawn exactly as it is, but for
// when one icon is read. A menu bar builds the button it shows when the
// window is too narrow for its titles as soon as it is made, and reading that
// button's picture from the style's files loads every image format Qt has a
// plugin for. Here the picture is read the first time the button is drawn,
// which in a window as wide as the main window's is never. Alt pressed and
// released alone takes the keyboard to the menu bar, in every style.
#pragma once

#include <QIcon>
#include <QProxyStyle>

class MenuBarStyle : public QProxyStyle {
public:
    // Makes it the application's style. Called before any window is built,
    // so that no widget is polished twice.
    static void Install();

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
