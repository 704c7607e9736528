// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

#include <string>
#include <string_view>
#include <vector>

namespace Toolkit {

// The read-only explanatory panel: no border, the window's background, no
// scroll bars, long lines wrapped at its width, plain text.
class TRichEdit : public QTextEdit {
public:
    explicit TRichEdit(QWidget* parent);
    std::string Text() const;
    void SetLines(const std::vector<std::string_view>& lines);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FollowWindowColours();
};

}  // namespace Toolkit
