#include "support/combat_ink_placeholder_art.h"

#include "core/json_helpers.h"
#include "support/combat_ink_placeholder_bodies.h"
#include "world/actors/revival_protection.h"
#include "world/effects/combat_art.h"
#include "world/effects/combat_ink_manifest.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cmath>

namespace {

const QColor INK(34, 30, 28);

QPointF facing(const QString& direction)
{
    const int index = int(std::find(combat_art::DIRECTIONS8.begin(), combat_art::DIRECTIONS8.end(), direction) -
                          combat_art::DIRECTIONS8.begin());
    // An unknown direction makes std::find return the end, and capping the index at 7 keeps the
    // lookup from running past the eighth angle. Since y grows downward in an image, an angle of
    // 90 degrees gives (0, 1), which points down the sheet.
    const double angle = combat_art::ROW_ANGLES[std::size_t(std::min(index, 7))] * M_PI / 180.0;
    return QPointF(std::cos(angle), std::sin(angle));
}

QStringList stored_rows(const QJsonObject& unit)
{
    const QJsonObject walk = json::object(json::object(unit, "actions"), "walk");
    // A unit whose walk names no directions gets four rows in this fixed order. The walk list
    // serves every action of the unit, so all its sheets share one row order.
    if (!walk.contains("directions")) {
        return {"down", "left", "right", "up"};
    }
    QStringList rows;
    for (const QJsonValue& name : walk.value("directions").toArray()) {
        rows << name.toString();
    }
    return rows;
}

QImage body_sheet(const CombatInkManifest& manifest, const QJsonObject& units, const QString& unit,
                  const QString& action)
{
    const CombatInkUnitLayout& layout = manifest.layout(unit);
    const QStringList rows = stored_rows(json::object(units, unit));
    QImage sheet(layout.cell.width() * CombatInkPlaceholderArt::BODY_FRAMES, layout.cell.height() * int(rows.size()),
                 QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is painted
    // with blending.
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int row = 0; row < rows.size(); ++row) {
        for (int frame = 0; frame < CombatInkPlaceholderArt::BODY_FRAMES; ++frame) {
            const QPointF origin(frame * layout.cell.width(), row * layout.cell.height());
            // The pivot is an offset inside the cell, so adding the cell's origin gives the sheet
            // position. Dividing by the layout scale cancels the scaling applied when drawn: at a
            // scale of 0.5 the body is painted at twice the reference size.
            const CombatInkPlaceholderBodies::Pose pose{origin + layout.pivot,
                                                        combat_art::REFERENCE_BODY / layout.scale,
                                                        facing(rows[row]),
                                                        action,
                                                        frame,
                                                        CombatInkPlaceholderBodies::tint_of(unit),
                                                        unit.endsWith("_female")};
            CombatInkPlaceholderBodies::draw(p, unit, pose);
        }
    }
    return sheet;
}

QImage effect_sheet(const QString& id)
{
    const int cell = CombatInkPlaceholderArt::EFFECT_CELL;
    QImage sheet(2 * cell, 2 * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor tint = CombatInkPlaceholderBodies::tint_of(id);
    for (int frame = 0; frame < 4; ++frame) {
        // Four frames fill a two by two grid row by row; the integer division picks the row. Frame
        // 3 lands in column 1, row 1, with its centre at 1.5 cells both ways.
        const QPointF centre((frame % 2 + 0.5) * cell, (frame / 2 + 0.5) * cell);
        // The ring spreads and fades: frame 0 has radius 18, pen width 10 and opacity 0.9, while
        // frame 3 has radius 54, width 4 and opacity 0.36.
        const double radius = 18 + 12 * frame;
        QColor ring = tint;
        ring.setAlphaF(float(0.9 - 0.18 * frame));
        p.setPen(QPen(ring, 10 - 2 * frame, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree, hence the factor 16. The arc spans 280
        // degrees and its start turns by 40 each frame.
        p.drawArc(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), frame * 40 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(INK.red(), INK.green(), INK.blue(), 170 - 35 * frame));
        for (int drop = 0; drop < 6; ++drop) {
            const double angle = drop * M_PI / 3 + frame * 0.3;
            p.drawEllipse(centre + (radius + 8) * QPointF(std::cos(angle), std::sin(angle)), 4.0 - frame * 0.6,
                          4.0 - frame * 0.6);
        }
    }
    return sheet;
}

QImage revival_sheet()
{
    const int cell = CombatInkPlaceholderArt::REVIVAL_CELL;
    QImage sheet(revival_protection::COLUMNS * cell, revival_protection::ROWS * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int frame = 0; frame < revival_protection::FRAME_COUNT; ++frame) {
        // Frames run left to right, then down: the remainder gives the column and the integer
        // quotient the row.
        const QPointF centre((frame % revival_protection::COLUMNS + 0.5) * cell,
                             (frame / revival_protection::COLUMNS + 0.5) * cell);
        // The gradient reaches full transparency at radius 40, just beyond the ellipse of radius
        // 38, so the fill is already fading where the outline is drawn.
        QRadialGradient dome(centre, 40);
        dome.setColorAt(0, QColor(255, 240, 190, 30));
        dome.setColorAt(0.85, QColor(255, 214, 110, 110));
        dome.setColorAt(1, QColor(255, 200, 90, 0));
        p.setPen(QPen(QColor(255, 222, 130, 220), 3));
        p.setBrush(dome);
        p.drawEllipse(centre, 38.0, 38.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 215));
        for (int rune = 0; rune < 6; ++rune) {
            // Six runes stand 60 degrees apart and turn 30 per frame, so frame 2 looks the same as
            // frame 0 and the motion repeats every two frames.
            const double angle = (frame * 30 + rune * 60) * M_PI / 180.0;
            p.drawEllipse(centre + 30 * QPointF(std::cos(angle), std::sin(angle)), 3.0, 3.0);
        }
    }
    return sheet;
}

}  // namespace

QList<CombatInkPlaceholderArt::Sheet> CombatInkPlaceholderArt::sheets(const QJsonObject& json_manifest)
{
    const CombatInkManifest manifest(json_manifest);
    const QJsonObject units = json::object(json_manifest, "units");
    const QJsonObject skills = json::object(json_manifest, "skills");
    // A set, so a skill that reuses walk, attack or cast adds no second sheet. Its iteration order
    // is unspecified, so callers should find body sheets by path and not by position.
    QSet<QString> actions = {"walk", "attack", "cast"};
    for (const QString& skill : skills.keys()) {
        actions.insert(manifest.skill_action(skill));
    }
    QList<Sheet> sheets;
    for (const QString& unit : units.keys()) {
        for (const QString& action : actions) {
            sheets.append({combat_art::body_path(unit, action), body_sheet(manifest, units, unit, action)});
        }
    }
    const QString folder = combat_art::FOLDER;
    for (const QString& skill : skills.keys()) {
        // Skills of other kinds get no effect sheet, though their action was still added for every
        // unit above.
        if (json::text(json::object(skills, skill), "kind") == "active") {
            sheets.append({folder + "skills/" + skill + ".png", effect_sheet(skill)});
        }
    }
    for (const QString& buff : manifest.buffs()) {
        sheets.append({folder + "buffs/" + buff + ".png", effect_sheet(buff)});
    }
    for (const QJsonValue& common : json::array(json_manifest, "common")) {
        const QString id = common.toString();
        // Recognised by its full path, because this one entry needs the grid that
        // revival_protection defines, not the two by two one.
        const bool revival = folder + "common/" + id + ".png" == revival_protection::SHEET;
        sheets.append({folder + "common/" + id + ".png", revival ? revival_sheet() : effect_sheet(id)});
    }
    return sheets;
}

QStringList CombatInkPlaceholderArt::write_all(const QString& root)
{
    QFile file(QDir(root).filePath(combat_art::MANIFEST));
    // A manifest that cannot be opened is treated as an empty object and is not reported in the
    // returned list.
    const QJsonObject manifest = file.open(QIODevice::ReadOnly) ? json::parse_object(file.readAll()) : QJsonObject();
    QStringList unwritten;
    for (const Sheet& sheet : sheets(manifest)) {
        const QString target = QDir(root).filePath(sheet.path);
        // A palette keeps the flat sheets small in the repository; the shield keeps its soft
        // alpha, which a palette would cut to a hard edge.
        const bool soft = sheet.path == revival_protection::SHEET;
        const QImage packed =
            soft ? sheet.image : sheet.image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        // The folder is made first because save() does not create it. For PNG, Qt reads a low
        // quality number as stronger compression, so 9 costs time and no detail. A failed sheet is
        // noted and the rest are still written.
        if (!QDir().mkpath(QFileInfo(target).path()) || !packed.save(target, "PNG", 9)) {
            unwritten << sheet.path;
        }
    }
    return unwritten;
}
