/*
 * Writes a manifest and pictures into a temporary directory that serves as the resource root while
 * the fixture lives. The writers create missing folders and return false when the file cannot be
 * written.
 */
#include "support/map_art_fixture.h"

#include "world/map/map_art.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

// _root takes its path from _dir, so _dir must stay declared ahead of it.
MapArtFixture::MapArtFixture() : _root(_dir.path())
{
    map_art::forget_catalog();
}

MapArtFixture::~MapArtFixture()
{
    map_art::forget_catalog();
}

bool MapArtFixture::write_manifest(const QJsonObject& manifest)
{
    // Forgetting here lets a test rewrite the manifest midway and have the next lookup read the
    // new one.
    map_art::forget_catalog();
    return write_text(map_art::MANIFEST_PATH, QJsonDocument(manifest).toJson());
}

bool MapArtFixture::write_text(const QString& path, const QByteArray& bytes)
{
    const QString target = QDir(root()).filePath(path);
    QDir().mkpath(QFileInfo(target).path());
    QFile file(target);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool MapArtFixture::write_picture(const QString& path, const QColor& colour, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return write_image(path, image);
}

bool MapArtFixture::write_image(const QString& path, const QImage& image)
{
    const QString target = QDir(root()).filePath(path);
    QDir().mkpath(QFileInfo(target).path());
    // The null format lets Qt choose the encoder by suffix; -1 keeps its default quality.
    return image.save(target, nullptr, path.endsWith(".webp") ? 100 : -1);
}

QJsonObject MapArtFixture::entry_for(const QJsonObject& map)
{
    return QJsonObject{{"logical_size", QJsonArray{map.value("width"), map.value("height")}},
                       {"obstacles", map.value("obstacles")}};
}
