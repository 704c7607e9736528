// SPDX-License-Identifier: GPL-3.0-or-later
// A window's layout is data: its settings and a table of its controls in
// creation order, as the unit declares it.
#pragma once

#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Toolkit {

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TRichEdit;

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

// Settles whether the lists below are noexcept before any layout
// needs it: without it GCC 12 stops with an internal compiler error on a row
// that leaves out its options.
static_assert(std::is_nothrow_default_constructible_v<std::vector<std::string_view>>);

template <class Form>
struct TControlOptions {
    int FontHeight = 0;     // character height in pixels; 0: the window font
    bool WordWrap = false;  // labels
    TAlignment Alignment = TAlignment::taLeftJustify;
    int TabOrder = -1;                         // -1: takes no focus (labels)
    void (Form::*OnClick)() = nullptr;         // buttons
    std::vector<std::string_view> Items = {};  // drop-down list entries
    int ItemHeight = 0;
    int DropDownCount = 8;
    std::vector<std::string_view> Lines = {};  // the panel's lines
    std::string_view AccessibleName = {};      // for screen readers; nothing visible changes
    std::string_view AccessibleDescription = {};
    // A label a screen reader is told, with its description, after each
    // calculation of the window that ends without an error: a button's
    // handler, or the show handler once the window is shown.
    bool Outcome = false;
};

template <class Form>
struct TControlRow {
    using Member = std::variant<TLabel * Form::*, TEdit * Form::*, TButton * Form::*,
                                TComboBox * Form::*, TRichEdit * Form::*>;
    Member Control;
    int Left, Top, Width, Height;
    std::string_view Text;  // a label's or button's caption; an edit's text
    TControlOptions<Form> Options = {};
};

template <class Form>
struct TFormLayout {
    std::string_view Caption;
    int Left, Top, Width, Height;  // outer frame, screen pixels
    std::vector<TControlRow<Form>> Controls;
    void (Form::*OnShow)() = nullptr;
};

}  // namespace Toolkit
