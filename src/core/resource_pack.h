#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ArchiveFile;

// A read-only ZIP archive read in place through the archive library, never extracted.
class ResourcePack {
public:
    // The largest file a pack may carry, uncompressed: well above any picture or data file
    // of ours, far below what a declared size could make the client allocate.
    static constexpr qint64 DEFAULT_MAX_ENTRY_BYTES = 64LL * 1024 * 1024;
    static constexpr const char* MAX_ENTRY_BYTES_SETTING = "resources/max_entry_bytes";
    // The configured cap, or the default when the setting is absent or not a positive number.
    // A pack takes it when it opens: the configuration itself may be read through the pack.
    static qint64 max_entry_bytes();

    // What the archive's directory declares, before a byte is inflated.
    struct DeclaredSizes {
        qint64 largest = 0;
        qint64 total = 0;   // saturating
        bool known = true;  // false when an entry states no size
    };

    static std::shared_ptr<ResourcePack> open(const QString& path);
    ~ResourcePack();
    ResourcePack(const ResourcePack&) = delete;
    ResourcePack& operator=(const ResourcePack&) = delete;

    QString path() const { return _path; }
    bool contains(const QString& name) const;
    // None for a missing entry, one past the cap, a damaged one, or when memory runs out.
    std::optional<QByteArray> read(const QString& name) const;
    QStringList entries() const;
    DeclaredSizes declared_sizes() const;

private:
    ResourcePack(QString path, std::unique_ptr<ArchiveFile> archive, qint64 max_entry_bytes);

    QString _path;
    std::unique_ptr<ArchiveFile> _archive;
    qint64 _max_entry_bytes;
    mutable QMutex _mutex;
};
