/*
 * Serves the entries of one ZIP archive by name and adds up the sizes its directory declares.
 * open() settles the size cap and the archive before the private constructor runs, so a pack holds
 * an open archive from the start. The mutex is held through each archive call, so threads sharing
 * a pack take turns.
 */
#include "core/resource_pack.h"

#include "core/archive_file.h"
#include "core/archive_library.h"
#include "core/checked_number.h"
#include "core/client_config.h"

#include <algorithm>
#include <limits>

qint64 ResourcePack::max_entry_bytes()
{
    bool ok = false;
    const qint64 configured = ClientConfig::text(MAX_ENTRY_BYTES_SETTING).trimmed().toLongLong(&ok);
    // "0", "-5", "abc" and a number too large for 64 bits all give the default.
    return ok && configured > 0 ? configured : DEFAULT_MAX_ENTRY_BYTES;
}

std::shared_ptr<ResourcePack> ResourcePack::open(const QString& path)
{
    const qint64 cap = max_entry_bytes();
    ArchiveLibrary* library = ArchiveLibrary::get();
    std::unique_ptr<ArchiveFile> archive = library ? library->open(path) : nullptr;
    if (!archive) {
        return nullptr;
    }
    return std::shared_ptr<ResourcePack>(new ResourcePack(path, std::move(archive), cap));
}

ResourcePack::ResourcePack(QString path, std::unique_ptr<ArchiveFile> archive, qint64 max_entry_bytes)
    : _path(std::move(path)), _archive(std::move(archive)), _max_entry_bytes(max_entry_bytes)
{
}

// Defined here because the header only declares ArchiveFile, and deleting it needs the full type.
ResourcePack::~ResourcePack() = default;

// Tells only that the archive lists the name; read() may still refuse the entry.
bool ResourcePack::contains(const QString& name) const
{
    QMutexLocker lock(&_mutex);
    return _archive->entry(name.toUtf8()).has_value();
}

std::optional<QByteArray> ResourcePack::read(const QString& name) const
{
    QMutexLocker lock(&_mutex);
    const std::optional<ArchiveFile::Entry> entry = _archive->entry(name.toUtf8());
    if (!entry || !entry->size_known) {
        return std::nullopt;
    }
    // The size is the archive's word: it is weighed before anything is allocated for it.
    if (entry->size > static_cast<quint64>(_max_entry_bytes)) {
        return std::nullopt;
    }
    return _archive->read(entry->index, entry->size);
}

ResourcePack::DeclaredSizes ResourcePack::declared_sizes() const
{
    QMutexLocker lock(&_mutex);
    DeclaredSizes sizes;
    const quint64 count = _archive->entry_count();
    for (quint64 i = 0; i < count; ++i) {
        const std::optional<ArchiveFile::Entry> entry = _archive->entry_at(i);
        if (!entry || !entry->size_known) {
            // The other entries still count: sizes 10, unknown and 30 give largest 30, total 40
            // and known false, so the sums are then lower bounds.
            sizes.known = false;
            continue;
        }
        const qint64 size = entry->size > static_cast<quint64>(std::numeric_limits<qint64>::max())
                                ? std::numeric_limits<qint64>::max()
                                : static_cast<qint64>(entry->size);
        sizes.largest = std::max(sizes.largest, size);
        sizes.total = checked_number::add(sizes.total, size);
    }
    return sizes;
}

QStringList ResourcePack::entries() const
{
    QMutexLocker lock(&_mutex);
    QStringList names;
    const quint64 count = _archive->entry_count();
    for (quint64 i = 0; i < count; ++i) {
        if (const std::optional<ArchiveFile::Entry> entry = _archive->entry_at(i); entry && !entry->name.isEmpty()) {
            names << entry->name;
        }
    }
    return names;
}
