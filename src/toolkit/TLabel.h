// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QStringList>

#include <string>
#include <string_view>

namespace Toolkit {

// Static text that sizes itself to its caption, keeping its left and top edges;
// with WordWrap it keeps its stored width and wraps at word boundaries.
// Always plain text. A label not yet polished (its window was never shown)
// takes its size when Qt polishes it, just before it is first shown.
//
// QLabel's own setters of the text and the wrapping are hidden by ones that
// size the label as SetCaption and SetWordWrap do: called on a TLabel, they
// cannot leave a caption clipped to the size of the one before. (Through a
// QLabel pointer they reach Qt's, which know nothing of the sizing.)
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    void SetWordWrap(bool on);
    bool WordWrap() const;

    void setText(const QString& text);
    void setWordWrap(bool on);
    void setNum(int number) = delete;
    void setNum(double number) = delete;

    // Takes the stored box of the layout; the label then sizes itself from it.
    void SetStoredGeometry(int left, int top, int width, int height);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustSize();
    QStringList WrappedLines() const;
    int storedWidth_ = 0;
    int storedHeight_ = 0;
    bool wordWrap_ = false;
    bool sizePending_ = false;  // to be measured when the label is polished
};

}  // namespace Toolkit
