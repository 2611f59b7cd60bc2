/*
 * Resolves a resource path to bytes, JSON, images or folder listings from two layers, a mounted
 * pack above an installed folder. A lookup first normalises its path, then takes its own reference
 * to the pack and tries it before the disk. One mutex guards the root and the pack pointer and is
 * held only while they are copied or replaced, so file reads run outside it.
 */
#include "core/resource_fs.h"

#include "core/json_helpers.h"
#include "core/resource_pack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

ResourceFs& ResourceFs::instance()
{
    // Never deleted, so it stays usable while static objects are being destroyed.
    static ResourceFs* fs = new ResourceFs;
    return *fs;
}

ResourceFs::ResourceFs()
{
    const QString from_env = qEnvironmentVariable("VT_RESOURCE_DIR");
    if (!from_env.isEmpty()) {
        _root = from_env;
        return;
    }
    // The program's folder is known only once the application object exists; without one the
    // source tree's folder is taken.
    const QString beside =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + "/resources" : QString();
    _root = (!beside.isEmpty() && QFileInfo(beside).isDir()) ? beside : QStringLiteral(VT_SOURCE_RESOURCES);
}

QString ResourceFs::root() const
{
    QMutexLocker lock(&_mutex);
    return _root;
}

void ResourceFs::set_root(const QString& folder)
{
    QMutexLocker lock(&_mutex);
    _root = folder;
}

bool ResourceFs::mount_pack(const QString& zip_path)
{
    // Opened before the lock is taken: opening reads the configuration, which may itself come
    // through here, and the mutex is not recursive. On failure the earlier pack stays mounted.
    auto pack = ResourcePack::open(zip_path);
    if (!pack) {
        return false;
    }
    QMutexLocker lock(&_mutex);
    _pack = std::move(pack);
    return true;
}

void ResourceFs::unmount_pack()
{
    QMutexLocker lock(&_mutex);
    _pack.reset();
}

QString ResourceFs::mounted_pack() const
{
    QMutexLocker lock(&_mutex);
    return _pack ? _pack->path() : QString();
}

QString ResourceFs::normalized(const QString& path)
{
    QString clean = path;
    if (clean.startsWith("res://")) {
        clean = clean.mid(6);
    }
    clean = QDir::cleanPath(clean);
    while (clean.startsWith('/')) {
        clean = clean.mid(1);
    }
    // A path that climbs out of the resource root names nothing.
    if (clean == ".." || clean.startsWith("../")) {
        return {};
    }
    return clean == "." ? QString() : clean;
}

// The returned reference keeps the pack alive through a read even when another thread unmounts or
// replaces it meanwhile.
std::shared_ptr<ResourcePack> ResourceFs::_current_pack() const
{
    QMutexLocker lock(&_mutex);
    return _pack;
}

QString ResourceFs::_installed_path(const QString& path) const
{
    QMutexLocker lock(&_mutex);
    return _root + "/" + path;
}

bool ResourceFs::exists(const QString& path) const
{
    const QString clean = normalized(path);
    if (clean.isEmpty()) {
        return false;
    }
    const std::shared_ptr<ResourcePack> pack = _current_pack();
    return (pack && pack->contains(clean)) || QFileInfo(_installed_path(clean)).isFile();
}

std::optional<QByteArray> ResourceFs::read(const QString& path) const
{
    const QString clean = normalized(path);
    if (clean.isEmpty()) {
        return std::nullopt;
    }
    const std::shared_ptr<ResourcePack> pack = _current_pack();
    if (pack) {
        if (auto bytes = pack->read(clean)) {
            return bytes;
        }
    }
    // Also reached when the pack lists the entry but refuses it, for instance for its size; the
    // installed copy then answers.
    QFile file(_installed_path(clean));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

QJsonObject ResourceFs::read_json_object(const QString& path) const
{
    return json::parse_object(read(path).value_or(QByteArray()));
}

QImage ResourceFs::read_image(const QString& path) const
{
    const auto bytes = read(path);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

QStringList ResourceFs::list(const QString& folder) const
{
    const QString clean = normalized(folder);
    const QString prefix = clean.isEmpty() ? QString() : clean + "/";
    QSet<QString> names;
    const std::shared_ptr<ResourcePack> pack = _current_pack();
    if (pack) {
        for (const QString& entry : pack->entries()) {
            // With the prefix "assets/", the entry "assets/maps/a.json" yields "maps", and an
            // entry "assets/" is left out. The set keeps a name found in both layers once.
            if (entry.startsWith(prefix) && entry.size() > prefix.size()) {
                names.insert(entry.mid(prefix.size()).section('/', 0, 0));
            }
        }
    }
    const QDir dir(_installed_path(clean));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        names.insert(name);
    }
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}
