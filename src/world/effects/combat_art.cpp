/*
 * Answers questions about the combat sheets by passing them to the manifest, which is loaded on
 * the first call that needs it, or to the shared picture cache. The path of a sheet and the index
 * of a direction are worked out here. An index from direction_row goes to atlas_row, which turns
 * it into the row of a unit's sheet and whether to mirror it.
 */
#include "world/effects/combat_art.h"

#include "core/resource_fs.h"

#include <algorithm>
#include <cmath>

// Several names may share one unit, as three do with "snow_ape". Names ending in "·精英" need
// entries of their own, since SPECIAL_PREFIXES covers only the front of a name.
const QHash<QString, QString> combat_art::MONSTERS = {
    {"灵角鹿", "deer"},
    {"山野獠猪", "boar"},
    {"青尾狐", "fox"},
    {"幽林狼", "wolf"},
    {"赤岩石灵", "golem"},
    {"赤甲蝎", "scorpion"},
    {"雾牙鼠", "mist_rat"},
    {"雾岩卫·精英", "mist_guard"},
    {"青岚妖首", "mist_lord"},
    {"护体雾核", "mist_core"},
    {"碧鳞蜥", "jade_lizard"},
    {"雾泽蟾", "mire_toad"},
    {"雪鬃猿", "snow_ape"},
    {"冰魄鹤", "frost_crane"},
    {"寒渊雪猿", "snow_ape"},
    {"冰魄鹤·精英", "frost_crane"},
    {"冰魄猿尊", "snow_ape"},
    {"玄甲傀儡", "puppet"},
    {"噬灵蝠", "spirit_bat"},
    {"雷羽鹰", "thunder_hawk"},
    {"云岫蟒", "cloud_python"},
    {"坠星傀儡", "puppet"},
    {"星噬蝠", "spirit_bat"},
    {"星辉雷鹰·精英", "thunder_hawk"},
    {"陨星石魔", "golem"},
    {"蜃泽蟾", "mire_toad"},
    {"碧鳞蜃卫·精英", "jade_lizard"},
    {"蜃泽蛟母", "cloud_python"},
};

const QStringList combat_art::SPECIAL_PREFIXES = {"精英·", "灵宝·", "妖潮·", "镇妖·"};

// field_skill returns an id that is not listed here unchanged.
const QHash<QString, QString> combat_art::FIELD_SKILLS = {
    {"boss_melee", "mist_cleave"}, {"field_cleave", "mist_cleave"}, {"field_stomp", "mist_roar"},
    {"field_roar", "mist_roar"},   {"field_bomb", "mist_bomb"},     {"field_ring", "mist_ring"},
};

const CombatInkManifest& combat_art::manifest()
{
    // Allocated once and never deleted, so the reference stays valid even while other static
    // objects are destroyed at exit.
    static const CombatInkManifest* loaded = new CombatInkManifest(ResourceFs::instance().read_json_object(MANIFEST));
    return *loaded;
}

QString combat_art::unit(const QJsonObject& entity)
{
    return manifest().unit(entity);
}

QString combat_art::body_path(const QString& unit, const QString& action)
{
    // The unit "wolf" with the action "run" gives "assets/combat_ink/units/wolf/run.png"; whether
    // such a picture exists is not checked.
    return QString(FOLDER) + "units/" + unit + "/" + action + ".png";
}

int combat_art::direction_count(const QString& unit)
{
    return manifest().layout(unit).directions;
}

QSize combat_art::cell_size(const QString& unit)
{
    return manifest().layout(unit).cell;
}

QPointF combat_art::pivot(const QString& unit)
{
    return manifest().layout(unit).pivot;
}

double combat_art::body_scale(const QString& unit)
{
    return manifest().layout(unit).scale;
}

double combat_art::stride(const QString& unit)
{
    return manifest().layout(unit).stride;
}

int combat_art::direction_row(QPointF direction, int count)
{
    constexpr double ZERO = 0.00001;
    const double x = direction.x();
    const double y = direction.y();
    // A direction of practically zero length has no angle worth rounding, so it falls through to
    // the four-way choice.
    if (count >= 8 && (std::abs(x) >= ZERO || std::abs(y) >= ZERO)) {
        // std::round takes halves away from zero.
        const int sector = int(std::round(std::atan2(y, x) * 180.0 / M_PI / 45.0));
        // The sector runs from -4 to 4, and % keeps the sign in C++, hence the added 8. Straight
        // up, (0, -1), is -90 degrees: sector -2 becomes 6, and SECTOR_ROWS[6] is 3, UP.
        return SECTOR_ROWS[((sector % 8) + 8) % 8];
    }
    // Equal parts count as horizontal: (3, 3) gives RIGHT, and so does a zero direction.
    if (std::abs(x) >= std::abs(y)) {
        return x >= 0 ? RIGHT : LEFT;
    }
    return y >= 0 ? DOWN : UP;
}

combat_art::AtlasRow combat_art::atlas_row(const QString& unit, int direction_index)
{
    // The clamp keeps the lookup within the eight directions: -1 reads the placement of 0, and 9
    // that of 7.
    const auto placement = manifest().layout(unit).placements[std::clamp(direction_index, 0, 7)];
    return {placement.row, placement.mirrored};
}

QString combat_art::skill_action(const QString& skill)
{
    return manifest().skill_action(skill);
}

QString combat_art::effect_path(const QString& id, const QString& kind, const QJsonObject& source)
{
    return manifest().effect_path(id, kind, source);
}

const QSet<QString>& combat_art::buffs()
{
    return manifest().buffs();
}

QPixmap combat_art::texture(const QString& path)
{
    return PictureCache::shared().texture(path);
}

void combat_art::touch(const QString& path)
{
    PictureCache::shared().touch(path);
}
