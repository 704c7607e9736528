// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own small window toolkit over Qt Widgets: an application
// object, windows created from a stored layout, self-sizing labels, entry
// fields, buttons, an editable drop-down list, a read-only panel, modal
// showing and one catch of every error that escapes a handler.
//
// Texts cross this interface as UTF-8 std::string, so that a unit's
// calculation needs nothing of Qt. Positions and sizes are logical pixels at
// 96 pixels per inch.
//
// The units include this one header; each class has a header of its own.
#pragma once

#include "toolkit/TApplication.h"
#include "toolkit/TButton.h"
#include "toolkit/TComboBox.h"
#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "toolkit/TFormLayout.h"
#include "toolkit/TLabel.h"
#include "toolkit/TRichEdit.h"
#include "toolkit/WindowFont.h"
