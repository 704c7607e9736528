// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

#include <string>

namespace Toolkit {

// The editable drop-down list with auto-completion. ItemIndex is -1 whenever
// the text was typed by hand rather than chosen from the list or completed.
class TComboBox : public QComboBox {
public:
    explicit TComboBox(QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);
    // QComboBox's own, hidden: as SetItemIndex, so that ItemIndex follows.
    void setCurrentIndex(int index);
    std::string Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool CompleteTyping(const QString& typed);
    void StepSelection(int step);
    void SelectEntry(int index);

    int itemIndex_ = -1;
    bool settingText_ = false;  // our own change of the field's text, not the user's
};

}  // namespace Toolkit
