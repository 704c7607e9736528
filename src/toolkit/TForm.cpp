// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TForm.h"

#include "toolkit/TApplication.h"
#include "toolkit/WindowFont.h"
#include "toolkit/internal/Accessibility.h"
#include "toolkit/internal/ClientScrolling.h"
#include "toolkit/internal/HandlerGuard.h"
#include "toolkit/internal/ModalSession.h"
#include "toolkit/internal/OutcomeNotice.h"
#include "toolkit/internal/Placement.h"
#include "toolkit/internal/TextConversion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace Toolkit {

// Builds a window from layout data and manages its showing, placing, focus and closing.
// ApplyWindowSettings comes first and records the stored frame; the controls follow at once or on
// first use, and FinishLayout sorts and chains their tab order. setVisible runs the show handler
// before the window appears, then the show and move events wait for real frame margins before
// Place sets the final geometry. Activation gives the first focus and tells the outcome, and
// closing ends a running modal session and, for the main window, the program.
TForm::TForm()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      outcome_(std::make_unique<Internal::OutcomeNotice>())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setForegroundRole(QPalette::WindowText);
    setFont(WindowFont(11));
    Internal::Accessibility::Install();

    // The client area scrolls inside the window; it shows the window's own
    // background, so that nothing changes while it fits.
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    // The client widget grows with the viewport but not below the minimum size set in Place; that
    // minimum is what makes a smaller window scroll.
    scroller_->setWidgetResizable(true);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->viewport()->setAutoFillBackground(false);
    client_ = new QWidget;
    scroller_->setWidget(client_);
    // Must follow setWidget, which switches the widget's background filling on.
    client_->setAutoFillBackground(false);
    scrolling_ = new Internal::ClientScrolling(scroller_, client_);
    if (qApp != nullptr) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now != nullptr && client_->isAncestorOf(now)) scrolling_->ShowControl(now);
        });
    }
}

// Defined here because the unique_ptr member needs the complete OutcomeNotice, which the header
// only declares.
TForm::~TForm() = default;

std::string TForm::Caption() const
{
    return Internal::ToStdString(caption_);
}

void TForm::SetDocumentName(const QString& name)
{
    setWindowTitle(name.isEmpty() ? caption_ : name + QStringLiteral(" — ") + caption_);
}

QWidget* TForm::ClientArea() const
{
    return client_;
}

bool TForm::IsModalShowing() const
{
    return modal_ != nullptr && modal_->Showing();
}

int TForm::ShowModal()
{
    // Checked before anything is built, so a refused call leaves the window as it was.
    if (isVisible() || IsModalShowing())
        throw std::logic_error("Cannot make a visible window modal");
    EnsureControls();
    Internal::ModalSession session(*this);
    // closeEvent ends the session through this pointer; it refers to a local of this call, so it
    // is reset once Run returns.
    modal_ = &session;
    const int result = session.Run();
    modal_ = nullptr;
    return result;
}

void TForm::EnsureControls()
{
    if (!buildControls_) return;
    // Taken out of the member and cleared before the call, so that EnsureControls called again
    // during the build returns at once. The explicit null is needed because a moved-from
    // std::function has no specified state.
    const std::function<void()> build = std::move(buildControls_);
    buildControls_ = nullptr;
    build();
}

bool TForm::HasControls() const
{
    return !buildControls_;
}

// The main window is built whole: it is the one shown at start.
bool TForm::LeavesControlsForFirstUse() const
{
    return Application != nullptr && Application->ControlsBuiltOnFirstUse() &&
           Application->MainForm() != nullptr;
}

void TForm::setVisible(bool visible)
{
    // Comes before the show handler, which may use control members that are null until the build.
    if (visible) EnsureControls();
    // Runs on the change from hidden to visible; a repeated setVisible(true) does not run the
    // handler again.
    if (visible && !isVisible() && onShow_) {
        bool succeeded = false;
        Internal::RunGuarded([this, &succeeded] {
            onShow_();
            // Reached when the handler returns normally; an exception leaves the flag false.
            succeeded = true;
        });
        // Told once the window is active and its focus given, which a screen
        // reader speaks first.
        outcome_->TellOnActivation(succeeded);
    }
    if (!visible) outcome_->Withdraw();
    QWidget::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Waits for the next turn of the event loop. If the margins are still zero then, PlaceFrame
    // gives up and a later moveEvent tries again.
    if (!framePlaced_) QTimer::singleShot(0, this, [this] { PlaceFrame(); });
}

// The scroll area polished the client area while it was empty; the controls
// are polished with the window, as they would be without it.
bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Polish)
        for (QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->ensurePolished();
    return handled;
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scroller_->setGeometry(rect());
}

void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!framePlaced_ && isVisible()) PlaceFrame();
}

// The stored place and size are those of the outer frame; the frame's
// margins are known only once the window manager has framed the window.
void TForm::PlaceFrame()
{
    // A frame of 408 by 330 around a content area of 400 by 300 gives margins of 8 by 30.
    const QSize margins = frameGeometry().size() - geometry().size();
    if (margins.width() == 0 && margins.height() == 0) return;
    // Set before Place, whose move would otherwise bring moveEvent back into this method.
    framePlaced_ = true;
    Place(margins);
}

// The stored frame, or the part of the screen's available area it is fitted
// to; the client area inside the frame's margins keeps the stored size and
// scrolls when the window is smaller.
void TForm::Place(QSize margins)
{
    // No screen is found when the stored corner lies outside them all; the primary screen then
    // serves, and without one the stored frame is used unfitted.
    QScreen* screen = QGuiApplication::screenAt(designedFrame_.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect frame = screen != nullptr
                            ? Internal::Placement::FitFrame(
                                  designedFrame_, Internal::Placement::AvailableArea(*screen))
                            : designedFrame_;
    // Taken from the stored frame, not the fitted one. With a stored 800 by 600, margins of 8 by
    // 30 and a frame fitted to 700 by 500, the client area stays at least 792 by 570 while the
    // window becomes 692 by 470 and scrolls.
    client_->setMinimumSize(designedFrame_.size() - margins);
    // resize counts the content without the frame, so the margins come off; move places the
    // frame's corner, so they do not.
    resize(frame.size() - margins);
    move(frame.topLeft());
    scrolling_->Update();
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (modal_ != nullptr) modal_->End();
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The same event also reports losing activation, which is passed over here.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Later activations leave the focus where the user had it.
    if (!activatedBefore_) {
        activatedBefore_ = true;
        if (QWidget* first = FirstInTabOrder()) first->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (outcome_->TakeTellOnActivation())
        QTimer::singleShot(0, this, [this] { AnnounceOutcome(); });
}

// The front entry is the lowest tab order only after FinishLayout has sorted the list.
QWidget* TForm::FirstInTabOrder() const
{
    return tabOrder_.empty() ? nullptr : tabOrder_.front().second;
}

// Gives a provisional geometry with zero margins; framePlaced_ stays false, so PlaceFrame repeats
// it with the real ones.
void TForm::ApplyWindowSettings(std::string_view caption, int left, int top, int width, int height)
{
    caption_ = Internal::ToQString(caption);
    setWindowTitle(caption_);
    designedFrame_ = QRect(left, top, width, height);
    // Until the window manager frames the window its margins are unknown.
    Place(QSize(0, 0));
}

TLabel* TForm::AddLabel(int left, int top, int width, int height, std::string_view caption,
                        int fontHeight, bool wordWrap, TAlignment alignment)
{
    auto* label = new TLabel(client_);
    // With height 0 the label inherits the window's font set in the constructor.
    if (fontHeight > 0) label->setFont(WindowFont(fontHeight));
    switch (alignment) {
    case TAlignment::taLeftJustify: label->setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    case TAlignment::taCenter: label->setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case TAlignment::taRightJustify: label->setAlignment(Qt::AlignRight | Qt::AlignTop); break;
    }
    label->SetWordWrap(wordWrap);
    label->setText(Internal::ToQString(caption));
    // Comes last because it records the width at which a wrapped caption breaks, then sizes the
    // label again with text, font and wrapping in place.
    label->SetStoredGeometry(left, top, width, height);
    return label;
}

TEdit* TForm::AddEdit(int left, int top, int width, int height, std::string_view text)
{
    auto* edit = new TEdit(client_);
    edit->SetText(text);
    edit->setGeometry(left, top, width, height);
    return edit;
}

TButton* TForm::AddButton(int left, int top, int width, int height, std::string_view caption,
                          std::function<void()> onClick)
{
    auto* button = new TButton(client_);
    button->setText(Internal::ToQString(caption));
    button->SetOnClick(std::move(onClick));
    button->setGeometry(left, top, width, height);
    return button;
}

TComboBox* TForm::AddComboBox(int left, int top, int width, int height,
                              const std::vector<std::string_view>& items, int itemHeight,
                              int dropDownCount)
{
    (void)itemHeight;  // the list's rows take the height of the window font's text
    auto* combo = new TComboBox(client_);
    for (std::string_view item : items) combo->addItem(Internal::ToQString(item));
    combo->setMaxVisibleItems(dropDownCount);
    // QComboBox selects the first entry added to an empty list; this clears that selection.
    combo->SetItemIndex(-1);
    combo->setGeometry(left, top, width, height);
    return combo;
}

TRichEdit* TForm::AddRichEdit(int left, int top, int width, int height,
                              const std::vector<std::string_view>& lines)
{
    auto* panel = new TRichEdit(client_);
    panel->SetLines(lines);
    panel->setGeometry(left, top, width, height);
    // The caret moved from the keyboard stays in view.
    connect(panel, &QTextEdit::cursorPositionChanged, this, [this, panel] {
        // Caret changes in a panel without the focus, such as those from setting its text, do not
        // scroll the window.
        if (!panel->hasFocus()) return;
        // Two pixels of room above and below: a caret at 40 with height 16 becomes an area at 38
        // with height 20.
        const QRect caret = panel->cursorRect().adjusted(0, -2, 0, 2);
        scrolling_->ShowArea(
            QRect(panel->viewport()->mapTo(client_, caret.topLeft()), caret.size()));
    });
    return panel;
}

void TForm::SetAccessibility(QWidget* control, std::string_view name, std::string_view description)
{
    Internal::Accessibility::Describe(control, name, description);
}

void TForm::SetTabOrder(QWidget* control, int tabOrder)
{
    // Rows with the default order of -1 stay out of the chain and so cannot receive the first
    // focus.
    if (control == nullptr || tabOrder < 0) return;
    tabOrder_.emplace_back(tabOrder, control);
}

void TForm::NoteOutcome(QWidget* control)
{
    // Controls other than labels are ignored, even if their row is marked as an outcome.
    if (auto* label = dynamic_cast<TLabel*>(control)) outcome_->Note(label);
}

QString TForm::Outcome() const
{
    return outcome_->Outcome();
}

void TForm::AnnounceOutcome()
{
    outcome_->Announce(client_);
}

void TForm::FinishLayout()
{
    Internal::Accessibility::LabelControls(*client_);
    // Stable, so controls with equal tab orders keep their creation order.
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
        // Links neighbours in ascending order: entries 2, 0, 1 are sorted and then linked 0 to 1
        // and 1 to 2.
        QWidget::setTabOrder(tabOrder_[i - 1].second, tabOrder_[i].second);
    }
    scrolling_->WatchControls();
}

}  // namespace Toolkit
