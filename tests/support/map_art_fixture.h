#pragma once

#include "support/resource_root_override.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

// A resource root of the test's own with a map art manifest and pictures written into it.
// The kept manifest is forgotten on the way in and out, so each test reads its own.
class MapArtFixture {
public:
    MapArtFixture();
    ~MapArtFixture();
    MapArtFixture(const MapArtFixture&) = delete;
    MapArtFixture& operator=(const MapArtFixture&) = delete;

    QString root() const { return _dir.path(); }
    bool write_manifest(const QJsonObject& manifest);
    bool write_text(const QString& path, const QByteArray& bytes);
    // A solid picture; the format follows the file name (.png or .webp).
    bool write_picture(const QString& path, const QColor& colour, QSize size = {8, 8});
    bool write_image(const QString& path, const QImage& image);

    // A manifest entry made for the map data's size and obstacles.
    static QJsonObject entry_for(const QJsonObject& map);

private:
    QTemporaryDir _dir;
    ResourceRootOverride _root;
};
