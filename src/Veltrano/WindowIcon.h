// SPDX-License-Identifier: GPL-3.0-or-later
// The icon the program's windows carry: the theme's picture, built in as
// pixels, in the sizes of title bars and task bars only. A theme lookup,
// decoding a PNG and the large sizes would each add milliseconds to the start.
#pragma once

#include <QIcon>

QIcon WindowIcon();
