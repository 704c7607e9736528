// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <string_view>

namespace Toolkit {

namespace {

// The keys of the Latin layout and the Russian letters they bear, in the
// order of the keyboard's rows.
constexpr std::u16string_view LatinKeys = u"QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`";
constexpr std::u16string_view RussianLetters = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
static_assert(LatinKeys.size() == RussianLetters.size());

QChar MnemonicOf(const QAction* action)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    if (mnemonic.isEmpty()) return {};
    return QChar(char16_t(mnemonic[0].key() & 0xffff)).toUpper();
}

bool HasMnemonic(const QWidget& menu, QChar letter)
{
    for (const QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator() && MnemonicOf(action) == letter)
            return true;
    return false;
}

bool IsMenuOf(const QObject* object, const QMenuBar* bar)
{
    if (qobject_cast<const QMenu*>(object) == nullptr) return false;
    for (const QObject* parent = object->parent(); parent != nullptr; parent = parent->parent())
        if (parent == bar) return true;
    return false;
}

Qt::KeyboardModifiers Held(const QKeyEvent& key)
{
    return key.modifiers() & ~Qt::KeypadModifier;
}

}  // namespace

MenuKeys::MenuKeys(QMenuBar* bar) : QObject(bar), bar_(bar)
{
    qApp->installEventFilter(this);
}

MenuKeys* MenuKeys::Install(QMenuBar* bar)
{
    return new MenuKeys(bar);
}

QChar MenuKeys::RussianTwin(QChar latin)
{
    const std::size_t at = LatinKeys.find(latin.toUpper().unicode());
    return at == std::u16string_view::npos ? QChar() : QChar(RussianLetters[at]);
}

bool MenuKeys::InWindow(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == bar_->window() && bar_->isEnabled();
}

bool MenuKeys::IsMenuShortcut(const QKeyEvent& key) const
{
    const QKeySequence pressed(QKeyCombination(Held(key), Qt::Key(key.key())));
    if (pressed == QKeySequence(Qt::Key_F10)) return true;
    for (const QAction* action : bar_->findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
    return false;
}

// The key pressed again as the Russian letter it bears, when that letter is a
// mnemonic where the key's own letter is none: in the window with Alt, a
// menu's title; in an open menu or the bar, one of its commands or titles.
bool MenuKeys::SendsRussianTwin(QWidget* target, const QKeyEvent& key)
{
    if (key.text().size() != 1 || key.key() > 0x7f) return false;
    const QChar twin = RussianTwin(QChar(char16_t(key.key())));
    if (twin.isNull()) return false;
    const bool inMenus = target == bar_ || IsMenuOf(target, bar_);
    const Qt::KeyboardModifiers held = Held(key);
    if (inMenus ? (held & ~(Qt::AltModifier | Qt::ShiftModifier)) != Qt::NoModifier
                : held != Qt::AltModifier)
        return false;
    const QWidget& menu = inMenus ? *target : *bar_;
    if (!HasMnemonic(menu, twin) || HasMnemonic(menu, key.text().front().toUpper())) return false;
    const QString text = held & Qt::ShiftModifier ? QString(twin) : QString(twin.toLower());
    // Without the key's scan code: the twin is matched as the letter it is.
    QKeyEvent again(QEvent::KeyPress, twin.unicode(), key.modifiers(), text, key.isAutoRepeat());
    QCoreApplication::sendEvent(target, &again);
    return true;
}

void MenuKeys::OpenFirstMenu()
{
    for (QAction* title : bar_->actions()) {
        if (!title->isVisible() || !title->isEnabled() || title->menu() == nullptr) continue;
        bar_->setActiveAction(title);
        for (QAction* command : title->menu()->actions()) {
            if (command->isVisible() && command->isEnabled() && !command->isSeparator()) {
                title->menu()->setActiveAction(command);
                break;
            }
        }
        return;
    }
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool inWindow = InWindow(watched);
    if (type == QEvent::ShortcutOverride) {
        // Not taken by the control: the shortcut map then finds the command.
        if (!inWindow || !IsMenuShortcut(*key)) return false;
        event->ignore();
        return true;
    }
    if (inWindow && Held(*key) == Qt::NoModifier && key->key() == Qt::Key_F10) {
        OpenFirstMenu();
        return true;
    }
    if (!inWindow && !IsMenuOf(watched, bar_)) return false;
    return SendsRussianTwin(static_cast<QWidget*>(watched), *key);
}

}  // namespace Toolkit
