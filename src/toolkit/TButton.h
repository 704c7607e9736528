#pragma once

#include <QPushButton>

#include <functional>
#include <string>

namespace Toolkit {

// A push button whose click runs its handler through the application's catch.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent);
    std::string Caption() const;
    void SetOnClick(std::function<void()> handler);
    void Click();  // as a user's click

private:
    std::function<void()> onClick_;
};

}  // namespace Toolkit
