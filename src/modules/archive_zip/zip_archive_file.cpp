/*
 * Answers entry lookups and reads from an open libzip archive, turning libzip's failures into
 * empty results. Callers look an entry up first, then read it by the index and size they got.
 */
#include "modules/archive_zip/zip_archive_file.h"

#include <memory>
#include <new>
#include <zip.h>

namespace {

ArchiveFile::Entry entry_of(const zip_stat_t& stat)
{
    ArchiveFile::Entry entry;
    // libzip marks which fields it filled in; the others must not be relied on. An unknown size is
    // reported as 0 with `size_known` false.
    if (stat.valid & ZIP_STAT_NAME) {
        entry.name = QString::fromUtf8(stat.name);
    }
    entry.index = stat.index;
    entry.size_known = (stat.valid & ZIP_STAT_SIZE) != 0;
    entry.size = entry.size_known ? stat.size : 0;
    return entry;
}

}  // namespace

ZipArchiveFile::~ZipArchiveFile()
{
    // Frees the archive without writing anything back.
    zip_discard(_archive);
}

quint64 ZipArchiveFile::entry_count()
{
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    // libzip gives -1 for a null archive, which becomes 0 here.
    return count > 0 ? static_cast<quint64>(count) : 0;
}

std::optional<ArchiveFile::Entry> ZipArchiveFile::entry(const QByteArray& name)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(_archive, name.constData(), 0, &stat) != 0) {
        return std::nullopt;
    }
    return entry_of(stat);
}

std::optional<ArchiveFile::Entry> ZipArchiveFile::entry_at(quint64 index)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(_archive, index, 0, &stat) != 0) {
        return std::nullopt;
    }
    return entry_of(stat);
}

std::optional<QByteArray> ZipArchiveFile::read(quint64 index, quint64 size)
{
    // The smart pointer closes the entry on every way out, including an exception.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_archive, index, 0), &zip_fclose);
    if (!file) {
        return std::nullopt;
    }
    try {
        QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file.get(), bytes.data(), size);
        // The sign is checked before the cast, since -1 would become a huge number. A short read
        // fails as a whole: 60 bytes of a requested 100 give no result, so uninitialised bytes
        // never get out.
        if (got < 0 || static_cast<zip_uint64_t>(got) != size) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
