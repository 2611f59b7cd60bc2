#include "core/resource_pack.h"

#include <QFile>
#include <memory>
#include <zip.h>

std::shared_ptr<ResourcePack> ResourcePack::open(const QString& path)
{
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        return nullptr;
    }
    return std::shared_ptr<ResourcePack>(new ResourcePack(path, archive));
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
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(_archive, stat.index, 0), &zip_fclose);
    if (!file) {
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(file.get(), bytes.data(), stat.size);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
        return std::nullopt;
    }
    return bytes;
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
