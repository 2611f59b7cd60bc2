#include "core/resource_pack.h"

#include "core/client_config.h"
#include "core/saturating.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <new>
#include <zip.h>

qint64 ResourcePack::max_entry_bytes()
{
    bool ok = false;
    const qint64 configured = ClientConfig::text(MAX_ENTRY_BYTES_SETTING).trimmed().toLongLong(&ok);
    return ok && configured > 0 ? configured : DEFAULT_MAX_ENTRY_BYTES;
}

std::shared_ptr<ResourcePack> ResourcePack::open(const QString& path)
{
    const qint64 cap = max_entry_bytes();
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        return nullptr;
    }
    return std::shared_ptr<ResourcePack>(new ResourcePack(path, archive, cap));
}

ResourcePack::~ResourcePack()
{
    if (_archive) {
        zip_discard(_archive);
    }
}

bool ResourcePack::contains(const QString& name) const
{
    QMutexLocker lock(&_mutex);
    return zip_name_locate(_archive, name.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> ResourcePack::read(const QString& name) const
{
    QMutexLocker lock(&_mutex);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(_archive, name.toUtf8().constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return std::nullopt;
    }
    // The size is the archive's word: it is weighed before anything is allocated for it.
    if (stat.size > static_cast<zip_uint64_t>(_max_entry_bytes)) {
        return std::nullopt;
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_archive, stat.index, 0), &zip_fclose);
    if (!file) {
        return std::nullopt;
    }
    try {
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file.get(), bytes.data(), stat.size);
        if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

ResourcePack::DeclaredSizes ResourcePack::declared_sizes() const
{
    QMutexLocker lock(&_mutex);
    DeclaredSizes sizes;
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(_archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            sizes.known = false;
            continue;
        }
        const qint64 size = stat.size > static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max())
                                ? std::numeric_limits<qint64>::max()
                                : static_cast<qint64>(stat.size);
        sizes.largest = std::max(sizes.largest, size);
        sizes.total = saturating::add(sizes.total, size);
    }
    return sizes;
}

QStringList ResourcePack::entries() const
{
    QMutexLocker lock(&_mutex);
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(i), 0)) {
            names << QString::fromUtf8(name);
        }
    }
    return names;
}
