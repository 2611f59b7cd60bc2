#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// Writes small solid-colour PNG files into a test's resource root, so picture lookups have
// real art to find and tests can tell pictures apart by colour.
class TestPictures {
public:
    // Writes root/path (folders made as needed); false when it could not be written.
    static bool write_png(const QString& root, const QString& path, const QColor& colour, QSize size = {8, 8});

    // The colour a picture was written in (its top-left pixel); invalid for no picture.
    static QColor colour_of(const QPixmap& picture);

    TestPictures() = delete;
};
