// SPDX-License-Identifier: GPL-3.0-or-later
// The data-file reader on any bytes: a clear refusal (a non-empty Russian
// reason) or a complete set of entries, never a crash or a hang. What it
// accepts writes out and reads back to the same entries, and the reading is
// the same every time.
#include "document/DataFile.h"
#include "document/DocumentError.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void Check(bool property, const char* what)
{
    if (!property) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::optional<Document::Entries> Read(const QByteArray& bytes, QString& reason)
{
    try {
        return Document::DataFile::Decode(bytes);
    } catch (const Document::DocumentError& error) {
        reason = error.Message();
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString reason;
    const std::optional<Document::Entries> entries = Read(bytes, reason);
    if (!entries) {
        Check(!reason.isEmpty(), "a refusal gives its reason");
        QString again;
        Check(!Read(bytes, again) && again == reason, "the same bytes, the same refusal");
        return 0;
    }
    QString unexpected;
    const std::optional<Document::Entries> reread =
        Read(Document::DataFile::Encode(*entries), unexpected);
    Check(reread.has_value(), "what was read writes out readably");
    Check(*reread == *entries, "what was read writes out and reads back the same");
    return 0;
}
