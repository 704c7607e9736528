// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file at once: the new contents replace the old only when
// every byte has reached the disk, so a failed save keeps any earlier file.
//
// The bytes go first into a hidden file beside the target,
// ".<name>.veltrano-save.XXXXXX", written without a buffer, each write
// checked, then synced, closed and renamed over the target. A save that was
// killed on the way leaves that file behind; the next save into the same
// folder removes every such file that no running save still holds (each save
// holds a lock on its own until it ends).
#pragma once

#include <QByteArray>
#include <QString>

namespace Document::AtomicFile {

// Throws DocumentError with a Russian message that names the file and says
// what went wrong: a missing folder, no right to write, a full disk.
void Write(const QString& path, const QByteArray& bytes);

// Whether a file name is one of the temporary files a save writes.
bool IsTemporaryName(const QString& fileName);

}  // namespace Document::AtomicFile
