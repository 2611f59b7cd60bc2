#pragma once

#include <QPixmap>
#include <QString>

// Map pictures by resource path, shared for as long as anything shows or holds them: a
// preload hands its finished pictures over here, and every map object that asks for the same
// path gets the same picture instead of decoding its own. Main thread only.
class MapPictures {
public:
    // The held picture of the path, else the picture decoded now through ResourceFs (null
    // when there is none). Only art no preload covers (generic props and floors) is decoded
    // here, on the main thread.
    static QPixmap get(const QString& path);
    // Makes a picture decoded elsewhere the one get() answers while anyone holds it.
    static void share(const QString& path, const QPixmap& picture);
    // Bytes of the pictures held now.
    static qint64 held_bytes();
    // What one picture takes in memory.
    static qint64 bytes_of(const QPixmap& picture);

    MapPictures() = delete;

private:
    static void _drop_unheld();
};
