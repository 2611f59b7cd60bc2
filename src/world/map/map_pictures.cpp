#include "world/map/map_pictures.h"

#include "core/resource_fs.h"

#include <QHash>

namespace {

QHash<QString, QPixmap>& held()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

}  // namespace

qint64 MapPictures::held_bytes()
{
    qint64 bytes = 0;
    for (const QPixmap& picture : std::as_const(held())) bytes += bytes_of(picture);
    return bytes;
}

qint64 MapPictures::bytes_of(const QPixmap& picture)
{
    return qint64(picture.width()) * picture.height() * std::max(1, picture.depth() / 8);
}

QPixmap MapPictures::get(const QString& path)
{
    _drop_unheld();
    const QString key = ResourceFs::normalized(path);
    if (key.isEmpty()) {
        return {};
    }
    const auto found = held().constFind(key);
    if (found != held().constEnd()) {
        return *found;
    }
    const QPixmap picture = QPixmap::fromImage(ResourceFs::instance().read_image(key));
    if (!picture.isNull()) {
        held().insert(key, picture);
    }
    return picture;
}

void MapPictures::share(const QString& path, const QPixmap& picture)
{
    _drop_unheld();
    const QString key = ResourceFs::normalized(path);
    if (!key.isEmpty() && !picture.isNull()) {
        held().insert(key, picture);
    }
}

void MapPictures::_drop_unheld()
{
    // A picture only this table still holds is no longer shown anywhere: let it go, so the
    // art of a map left behind does not stay in memory.
    held().removeIf([](const auto& entry) { return entry.value().isDetached(); });
}
