#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
echo "the stub program started"
