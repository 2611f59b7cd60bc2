#include "support/combat_ink_placeholder_art.h"

#include "core/json_helpers.h"
#include "world/combat_art.h"
#include "world/combat_ink_manifest.h"
#include "world/revival_protection.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cmath>

namespace {

const QColor INK(34, 30, 28);
const QColor PAPER(238, 228, 206);
const QStringList FOUR_LEGGED = {"boar", "fox", "deer", "wolf"};

// A stable tint per id (qHash is seeded per process, so it would change the files every run).
QColor tint_of(const QString& id)
{
    static const QHash<QString, QColor> known = {
        {"mortal", QColor(150, 138, 120)}, {"sword", QColor(72, 112, 172)},      {"boar", QColor(128, 88, 58)},
        {"fox", QColor(206, 118, 48)},     {"mist_guard", QColor(66, 138, 138)},
    };
    const QString school = id.section('_', 0, id.startsWith("mist_") ? 1 : 0);
    if (known.contains(school)) {
        return known.value(school);
    }
    int sum = 0;
    for (const QChar c : id) {
        sum = (sum * 31 + c.unicode()) % 360;
    }
    return QColor::fromHsv(sum, 150, 200);
}

QPointF facing(const QString& direction)
{
    const int index = int(std::find(combat_art::DIRECTIONS8.begin(), combat_art::DIRECTIONS8.end(), direction) -
                          combat_art::DIRECTIONS8.begin());
    const double angle = combat_art::ROW_ANGLES[std::size_t(std::min(index, 7))] * M_PI / 180.0;
    return QPointF(std::cos(angle), std::sin(angle));
}

struct Pose {
    QPointF foot;
    double height;
    QPointF face;
    QString action;
    int frame;
    QColor tint;
    bool female;
};

void draw_shadow(QPainter& p, const Pose& pose, double width)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(pose.foot, width * pose.height, 0.08 * pose.height);
}

void draw_cast_glow(QPainter& p, QPointF centre, double radius)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, QColor(200, 235, 255, 220));
    glow.setColorAt(1, QColor(120, 190, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

void draw_figure(QPainter& p, const Pose& pose)
{
    const double h = pose.height;
    const double swing = pose.action == "walk" ? std::sin(2 * M_PI * pose.frame / 8.0) : 0.0;
    const double reach = pose.action == "attack" ? std::sin(M_PI * pose.frame / 7.0) : 0.0;
    const QPointF hip = pose.foot + QPointF(0, -0.42 * h);
    const QPointF shoulder = pose.foot + QPointF(0, -0.72 * h);
    const QPointF head = pose.foot + QPointF(0, -0.88 * h);
    draw_shadow(p, pose, 0.26);

    p.setPen(QPen(INK, 0.07 * h, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hip, pose.foot + QPointF(-0.09 * h + swing * 0.09 * h, 0));
    p.drawLine(hip, pose.foot + QPointF(0.09 * h - swing * 0.09 * h, 0));
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint);
    p.drawRoundedRect(QRectF(shoulder.x() - 0.17 * h, shoulder.y() - 0.06 * h, 0.34 * h, 0.42 * h), 0.1 * h, 0.1 * h);

    // Arms hang at the sides and swing with the steps; the leading one strikes towards the
    // facing, and both rise in a cast.
    const QPointF face(pose.face.x(), pose.face.y() * 0.65);
    const double lead_side = face.x() < -0.3 ? -1.0 : 1.0;
    p.setPen(QPen(INK, 0.06 * h, Qt::SolidLine, Qt::RoundCap));
    QPointF hand;
    for (const double side : {-1.0, 1.0}) {
        const QPointF root = shoulder + QPointF(side * 0.19 * h, 0.02 * h);
        QPointF end = root + QPointF(side * swing * 0.05 * h, 0.28 * h);
        if (pose.action == "cast") {
            end = head + QPointF(side * 0.12 * h, -0.16 * h);
        } else if (side == lead_side && pose.action == "attack") {
            end = root + (face * (0.12 + 0.28 * reach) + QPointF(0, 0.2 * (1 - reach))) * h;
        }
        p.drawLine(root, end);
        if (side == lead_side) {
            hand = end;
        }
    }
    if (pose.action == "cast") {
        hand = head + QPointF(0, -0.2 * h);
    }
    if (reach > 0.5) {
        p.setPen(QPen(QColor(30, 26, 24, 140), 0.04 * h, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(hand - QPointF(0.3 * h, 0.3 * h), QSizeF(0.6 * h, 0.6 * h)), 30 * 16, 120 * 16);
    }
    if (pose.action == "cast") {
        draw_cast_glow(p, hand, (0.1 + 0.05 * std::sin(2 * M_PI * pose.frame / 8.0)) * h);
    }

    if (pose.female) {
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        p.drawEllipse(head + QPointF(0, -0.03 * h), 0.15 * h, 0.14 * h);
        p.drawEllipse(head + QPointF(0.0, -0.17 * h), 0.07 * h, 0.06 * h);
    }
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.face.y() < -0.5 ? INK : PAPER);
    p.drawEllipse(head, 0.12 * h, 0.12 * h);
    if (pose.face.y() >= -0.5) {
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        const QPointF eye = head + QPointF(pose.face.x() * 0.06 * h, 0.01 * h);
        p.drawEllipse(eye + QPointF(-0.035 * h, 0), 0.018 * h, 0.018 * h);
        p.drawEllipse(eye + QPointF(0.035 * h, 0), 0.018 * h, 0.018 * h);
    }
}

void draw_beast(QPainter& p, const Pose& pose)
{
    const double h = pose.height;
    const double swing = pose.action == "walk" ? std::sin(2 * M_PI * pose.frame / 8.0) : 0.0;
    const double lunge = pose.action == "attack" ? std::sin(M_PI * pose.frame / 7.0) : 0.0;
    const QPointF face(pose.face.x(), pose.face.y() * 0.65);
    const bool side = std::abs(face.x()) > 0.3;
    const QPointF body = pose.foot + QPointF(0, -0.5 * h);
    const double half_width = (side ? 0.5 : 0.3) * h;
    draw_shadow(p, pose, side ? 0.5 : 0.32);

    p.setPen(QPen(INK, 0.07 * h, Qt::SolidLine, Qt::RoundCap));
    for (int leg = 0; leg < 4; ++leg) {
        const double x = (-0.75 + 0.5 * leg) * half_width;
        const double step = (leg % 2 == 0 ? swing : -swing) * 0.08 * h;
        p.drawLine(body + QPointF(x, 0.1 * h), pose.foot + QPointF(x + step, 0));
    }
    if (pose.action == "cast") {
        draw_cast_glow(p, body, 0.7 * h);
    }
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint);
    p.drawEllipse(body, half_width, 0.24 * h);

    const QPointF head = body + QPointF(face.x() * (0.45 + 0.15 * lunge) * h, -0.18 * h + face.y() * 0.12 * h);
    p.setBrush(pose.tint.darker(115));
    p.drawEllipse(head, 0.17 * h, 0.16 * h);
    if (face.y() > -0.5) {
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        p.drawEllipse(head + QPointF(face.x() * 0.08 * h, -0.02 * h), 0.025 * h, 0.025 * h);
    }
    if (lunge > 0.5) {
        p.setPen(QPen(QColor(30, 26, 24, 150), 0.035 * h, Qt::SolidLine, Qt::RoundCap));
        for (int claw = -1; claw <= 1; ++claw) {
            const QPointF tip = head + face * 0.3 * h + QPointF(0, claw * 0.08 * h);
            p.drawLine(tip, tip + QPointF(face.x() * 0.12 * h, 0.1 * h));
        }
    }
}

QStringList stored_rows(const QJsonObject& unit)
{
    const QJsonObject walk = json::object(json::object(unit, "actions"), "walk");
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
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int row = 0; row < rows.size(); ++row) {
        for (int frame = 0; frame < CombatInkPlaceholderArt::BODY_FRAMES; ++frame) {
            const QPointF origin(frame * layout.cell.width(), row * layout.cell.height());
            const Pose pose{origin + layout.pivot,
                            combat_art::REFERENCE_BODY / layout.scale,
                            facing(rows[row]),
                            action,
                            frame,
                            tint_of(unit),
                            unit.endsWith("_female")};
            FOUR_LEGGED.contains(unit) ? draw_beast(p, pose) : draw_figure(p, pose);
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
    const QColor tint = tint_of(id);
    for (int frame = 0; frame < 4; ++frame) {
        const QPointF centre((frame % 2 + 0.5) * cell, (frame / 2 + 0.5) * cell);
        const double radius = 18 + 12 * frame;
        QColor ring = tint;
        ring.setAlphaF(float(0.9 - 0.18 * frame));
        p.setPen(QPen(ring, 10 - 2 * frame, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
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
        const QPointF centre((frame % revival_protection::COLUMNS + 0.5) * cell,
                             (frame / revival_protection::COLUMNS + 0.5) * cell);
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
        if (json::text(json::object(skills, skill), "kind") == "active") {
            sheets.append({folder + "skills/" + skill + ".png", effect_sheet(skill)});
        }
    }
    for (const QString& buff : manifest.buffs()) {
        sheets.append({folder + "buffs/" + buff + ".png", effect_sheet(buff)});
    }
    for (const QJsonValue& common : json::array(json_manifest, "common")) {
        const QString id = common.toString();
        const bool revival = folder + "common/" + id + ".png" == revival_protection::SHEET;
        sheets.append({folder + "common/" + id + ".png", revival ? revival_sheet() : effect_sheet(id)});
    }
    return sheets;
}

QStringList CombatInkPlaceholderArt::write_all(const QString& root)
{
    QFile file(QDir(root).filePath(combat_art::MANIFEST));
    const QJsonObject manifest = file.open(QIODevice::ReadOnly) ? json::parse_object(file.readAll()) : QJsonObject();
    QStringList unwritten;
    for (const Sheet& sheet : sheets(manifest)) {
        const QString target = QDir(root).filePath(sheet.path);
        // A palette keeps the flat sheets small in the repository; the shield keeps its soft
        // alpha, which a palette would cut to a hard edge.
        const bool soft = sheet.path == revival_protection::SHEET;
        const QImage packed =
            soft ? sheet.image : sheet.image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        if (!QDir().mkpath(QFileInfo(target).path()) || !packed.save(target, "PNG", 9)) {
            unwritten << sheet.path;
        }
    }
    return unwritten;
}
