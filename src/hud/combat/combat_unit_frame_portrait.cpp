/*
 * Chooses the portrait picture and the square to cut from it. _show_portrait runs on each update
 * but returns early while neither the entity's key nor the source picture has changed. For a body
 * sheet, portrait_region finds the figure by scanning for opaque pixels and remembers the result;
 * for the atlas, atlas_region works out the square from the appearance's position in a list.
 */
#include "hud/combat/combat_unit_frame.h"

#include "client/world_stream/world_entity.h"
#include "hud/combat/combat_unit_portrait_view.h"
#include "ui/art/game_profession_art.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_art.h"

#include <QHash>
#include <QImage>
#include <algorithm>

// Portraits of the unit frame: the profession avatar for players, else a square of the unit's
// body sheet, or of the appearance atlas while that sheet is still loading.

namespace {

constexpr int ATLAS_COLUMNS = 4;
constexpr QRect ATLAS_FACE{36, 24, 56, 56};
// The cell in the first column and third row of a sheet: x 0 to 127, y 256 to 383.
const QRect SOURCE_CELL{0, 2 * combat_unit_frame::SHEET_CELL, combat_unit_frame::SHEET_CELL,
                        combat_unit_frame::SHEET_CELL};

QRect opaque_box(const QImage& image, const QRect& cell)
{
    // The intersection keeps the scan inside the image when a sheet is smaller than expected. The
    // limits start crossed over, so left stays greater than right when no opaque pixel is found,
    // and the result is a null rectangle.
    const QRect area = cell & image.rect();
    int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Reading a row as QRgb needs 32 bits per pixel, which is why portrait_region converts the
        // image first.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(line[x]) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect square_around(const QRect& box)
{
    // The square is the longer side plus 8, from 32 up to one cell, and is then pushed back inside
    // the cell. A box of 40 x 60 at (44, 256) gives side 68 and centre (64, 286); the square would
    // start at (30, 252), so its top moves down to 256.
    const int side = std::clamp(std::max(box.width(), box.height()) + 8, 32, combat_unit_frame::SHEET_CELL);
    const QPoint centre(box.x() + box.width() / 2, box.y() + box.height() / 2);
    QRect square(centre.x() - side / 2, centre.y() - side / 2, side, side);
    square.moveLeft(std::clamp(square.left(), SOURCE_CELL.left(), SOURCE_CELL.right() + 1 - side));
    square.moveTop(std::clamp(square.top(), SOURCE_CELL.top(), SOURCE_CELL.bottom() + 1 - side));
    return square;
}

}  // namespace

QRect combat_unit_frame::portrait_region(const QString& unit, const QPixmap& sheet)
{
    // The first result for a unit is kept for the run, including the inset cell used when nothing
    // opaque is found. A null sheet would fix that fallback too, so _show_portrait calls this only
    // with a loaded one.
    static QHash<QString, QRect> regions;
    if (const auto known = regions.constFind(unit); known != regions.constEnd()) {
        return *known;
    }
    QRect region = SOURCE_CELL.adjusted(8, 8, -8, -8);
    const QImage image = sheet.toImage().convertToFormat(QImage::Format_ARGB32);
    if (!image.isNull()) {
        if (const QRect box = opaque_box(image, SOURCE_CELL); !box.isEmpty()) {
            region = square_around(box);
        }
    }
    regions.insert(unit, region);
    return region;
}

QRect combat_unit_frame::atlas_region(const QString& appearance)
{
    // An unknown appearance has index -1 and falls back to cell 0. Index 6 is column 2, row 1, so
    // the face square moves by (256, 128) to (292, 152).
    const int cell = std::max(0, int(GameWorldActor::APPEARANCES.indexOf(appearance)));
    return ATLAS_FACE.translated(cell % ATLAS_COLUMNS * SHEET_CELL, cell / ATLAS_COLUMNS * SHEET_CELL);
}

// Runs with every world frame: the entity is converted for the art lookups only when what
// chooses its picture changed.
void combat_unit_frame::_show_portrait(const WorldEntity& entity, const QPixmap& atlas)
{
    const bool player = entity.kind() == "player";
    const QString key =
        QStringList{entity.kind(), entity.profession(), entity.appearance(), entity.name(), entity.species()}.join(':');
    const bool same_entity = key == _portrait_key && !_portrait_key.isEmpty();
    if (!same_entity) _portrait_unit = player ? QString() : combat_art::unit(entity.to_json());
    // Asked for even when the entity is unchanged: once the sheet has loaded, its cache key
    // differs from the atlas key stored earlier, and that difference gets past the early return
    // below.
    const QPixmap sheet = player ? QPixmap() : combat_art::texture(combat_art::body_path(_portrait_unit, "attack"));
    const QPixmap& source = sheet.isNull() ? atlas : sheet;
    if (same_entity && source.cacheKey() == _portrait_source) {
        return;
    }
    _portrait_key = key;
    _portrait_source = source.cacheKey();
    if (player) {
        _portrait_source = atlas.cacheKey();
        _portrait_rect = QRect();
        _portrait->set_picture(GameProfessionArt::entity_avatar(entity.to_json()), QRect());
    } else {
        _portrait_rect = sheet.isNull() ? atlas_region(entity.appearance()) : portrait_region(_portrait_unit, sheet);
        _portrait->set_picture(source, _portrait_rect);
    }
}
