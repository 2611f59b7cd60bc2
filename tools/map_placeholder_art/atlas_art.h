#pragma once

#include <QImage>

// The painted pictures of the world map dialog: the home region's atlas, the world with its
// nine regions, and the wooden name plaque (a nine-part frame).
namespace atlas_art {

QImage region(int w, int h);
QImage world(int w, int h);
QImage plaque();

}  // namespace atlas_art
