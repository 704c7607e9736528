// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

#include <string>
#include <string_view>
#include <vector>

namespace Toolkit {

// The read-only explanatory panel: no border, the window's background, no
// scroll bars, long lines wrapped at its width, plain text. With the focus its
// caret moves by the arrows, Home, End, Ctrl+Home, Ctrl+End and the page keys.
class TRichEdit : public QTextEdit {
public:
    explicit TRichEdit(QWidget* parent);
    std::string Text() const;
    void SetLines(const std::vector<std::string_view>& lines);
    // QTextEdit's own, hidden: the panel's text is always plain, whatever
    // tags it holds.
    void setText(const QString& text);
    void setHtml(const QString& text) = delete;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowWindowColours();
};

}  // namespace Toolkit
