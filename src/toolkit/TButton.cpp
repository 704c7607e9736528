#include "toolkit/TButton.h"

#include "toolkit/internal/HandlerGuard.h"
#include "toolkit/internal/TextConversion.h"

namespace Toolkit {

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_) Internal::RunGuarded(onClick_);
    });
}

std::string TButton::Caption() const
{
    return Internal::ToStdString(text());
}

void TButton::SetOnClick(std::function<void()> handler)
{
    onClick_ = std::move(handler);
}

void TButton::Click()
{
    click();
}

}  // namespace Toolkit
