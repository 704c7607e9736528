// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/TButton.h"
#include "toolkit/TComboBox.h"
#include "toolkit/TEdit.h"
#include "toolkit/TFormLayout.h"
#include "toolkit/TLabel.h"
#include "toolkit/TRichEdit.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class QScrollArea;

namespace Toolkit {

namespace Internal {
class ClientScrolling;
class ModalSession;
class OutcomeNotice;
}  // namespace Internal

// A top-level window created hidden from its layout. Closing it hides it; it
// is destroyed only when the program ends. It closes only by its title bar,
// system menu or the system's close command: neither Esc nor Enter closes it.
//
// The window takes its stored place and size wherever they fit in the
// available area of the screen it opens on; where they do not, it is moved
// and limited to that area, and its client area scrolls. The controls keep
// their stored places in the client area, and a control that takes the focus
// is scrolled into view with the label heading its row, as is a panel's caret.
// The client area scrolls sideways only when its controls do not fit across.
class TForm : public QWidget {
public:
    TForm();
    ~TForm() override;

    // The stored caption, whatever the title shows besides it.
    std::string Caption() const;
    // The title names a document before the caption ("name — caption"), or
    // is the caption alone when the name is empty.
    void SetDocumentName(const QString& name);
    // The controls' parent: the stored client area, scrolled within the window.
    QWidget* ClientArea() const;
    // What a screen reader is told after a calculation (a button's handler, or
    // the show handler once the window is active), when it ends without an
    // error: each outcome label's description and caption; empty when the
    // layout marks none.
    QString Outcome() const;
    // Tells screen readers the outcome, if there is one.
    void AnnounceOutcome();

    // Disables every other window of the program, runs the show handler (an
    // error in it is reported, then the window is shown all the same), shows
    // the window, runs a nested message loop until it is closed, hides it,
    // enables the others and activates the window that was active before.
    // While shown it is transient for that window (the main window if none
    // was active).
    int ShowModal();
    bool IsModalShowing() const;

    // Builds the controls the layout declares if they were left for the
    // window's first use (TApplication::SetControlsBuiltOnFirstUse); until
    // then the control members are null. Showing the window builds them.
    void EnsureControls();
    bool HasControls() const;

    // Runs the show handler (through the application's catch) before the
    // window becomes visible.
    void setVisible(bool visible) override;

protected:
    // The window from its layout, which lives as long as the window (each
    // unit's layout is a constant of its own).
    template <class Form>
    void CreateFromLayout(const TFormLayout<Form>& layout);

    // Runs once the layout's controls exist, whether built at once or on
    // first use.
    virtual void ControlsCreated() {}

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    template <class Form>
    QWidget* AddControl(Form* self, const TControlRow<Form>& row);

    void ApplyWindowSettings(std::string_view caption, int left, int top, int width, int height);
    TLabel* AddLabel(int left, int top, int width, int height, std::string_view caption,
                     int fontHeight, bool wordWrap, TAlignment alignment);
    TEdit* AddEdit(int left, int top, int width, int height, std::string_view text);
    TButton* AddButton(int left, int top, int width, int height, std::string_view caption,
                       std::function<void()> onClick);
    TComboBox* AddComboBox(int left, int top, int width, int height,
                           const std::vector<std::string_view>& items, int itemHeight,
                           int dropDownCount);
    TRichEdit* AddRichEdit(int left, int top, int width, int height,
                           const std::vector<std::string_view>& lines);
    void SetAccessibility(QWidget* control, std::string_view name, std::string_view description);
    void SetTabOrder(QWidget* control, int tabOrder);
    void NoteOutcome(QWidget* control);
    void FinishLayout();  // labels the controls, chains the tab order
    bool LeavesControlsForFirstUse() const;
    void PlaceFrame();
    void Place(QSize margins);
    QWidget* FirstInTabOrder() const;

    QString caption_;
    QScrollArea* scroller_;
    QWidget* client_;
    Internal::ClientScrolling* scrolling_;  // the controls' parent, the stored client area
    std::function<void()> onShow_;
    std::function<void()> buildControls_;  // set until the controls are built
    QRect designedFrame_;
    bool framePlaced_ = false;
    std::vector<std::pair<int, QWidget*>> tabOrder_;
    std::unique_ptr<Internal::OutcomeNotice> outcome_;
    bool activatedBefore_ = false;
    Internal::ModalSession* modal_ = nullptr;  // while ShowModal runs
};

template <class Form>
void TForm::CreateFromLayout(const TFormLayout<Form>& layout)
{
    Form* self = static_cast<Form*>(this);
    ApplyWindowSettings(layout.Caption, layout.Left, layout.Top, layout.Width, layout.Height);
    if (layout.OnShow) onShow_ = [self, h = layout.OnShow] { (self->*h)(); };
    buildControls_ = [this, self, rows = &layout.Controls] {
        for (const TControlRow<Form>& row : *rows) {
            QWidget* created = AddControl(self, row);
            SetAccessibility(created, row.Options.AccessibleName,
                             row.Options.AccessibleDescription);
            SetTabOrder(created, row.Options.TabOrder);
            if (row.Options.Outcome) NoteOutcome(created);
        }
        FinishLayout();
        ControlsCreated();
    };
    if (!LeavesControlsForFirstUse()) EnsureControls();
}

// Creates the row's control and stores it in the form's member the row names.
template <class Form>
QWidget* TForm::AddControl(Form* self, const TControlRow<Form>& row)
{
    const auto& o = row.Options;
    if (auto label = std::get_if<TLabel * Form::*>(&row.Control)) {
        return self->**label = AddLabel(row.Left, row.Top, row.Width, row.Height, row.Text,
                                        o.FontHeight, o.WordWrap, o.Alignment);
    }
    if (auto edit = std::get_if<TEdit * Form::*>(&row.Control)) {
        return self->**edit = AddEdit(row.Left, row.Top, row.Width, row.Height, row.Text);
    }
    if (auto button = std::get_if<TButton * Form::*>(&row.Control)) {
        std::function<void()> click;
        if (o.OnClick) click = [self, h = o.OnClick] { (self->*h)(); };
        return self->**button =
                   AddButton(row.Left, row.Top, row.Width, row.Height, row.Text, std::move(click));
    }
    if (auto combo = std::get_if<TComboBox * Form::*>(&row.Control)) {
        return self->**combo = AddComboBox(row.Left, row.Top, row.Width, row.Height, o.Items,
                                           o.ItemHeight, o.DropDownCount);
    }
    if (auto panel = std::get_if<TRichEdit * Form::*>(&row.Control)) {
        return self->**panel = AddRichEdit(row.Left, row.Top, row.Width, row.Height, o.Lines);
    }
    return nullptr;
}

}  // namespace Toolkit
