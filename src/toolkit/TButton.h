// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include <functional>
#include <string>

namespace Toolkit {

// A push button whose click runs its handler through the application's catch.
// With the focus it is pressed by Space, and by Return or the keypad's Enter
// once per key press (a held key's repeats do not press it again). After a
// click whose handler ends without an error, its window tells screen readers
// the outcome.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent);
    std::string Caption() const;
    void SetOnClick(std::function<void()> handler);
    void Click();  // as a user's click

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AnnounceOutcome();
    std::function<void()> onClick_;
};

}  // namespace Toolkit
