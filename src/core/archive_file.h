#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// One archive the archive library opened, read in place. Not safe across threads: its user
// serialises the calls.
class ArchiveFile {
public:
    struct Entry {
        QString name;
        quint64 index = 0;
        bool size_known = false;
        quint64 size = 0;  // uncompressed, as the archive's directory declares it
    };

    virtual ~ArchiveFile() = default;

    virtual quint64 entry_count() = 0;
    // None for a name the archive does not hold.
    virtual std::optional<Entry> entry(const QByteArray& name) = 0;
    virtual std::optional<Entry> entry_at(quint64 index) = 0;
    // Exactly `size` bytes of the entry, inflated; none when it is damaged, shorter, or when
    // memory runs out.
    virtual std::optional<QByteArray> read(quint64 index, quint64 size) = 0;
};
