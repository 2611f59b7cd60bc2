/*
 * Derives potion ids, names, groups and taking order from four base entries and four grade
 * suffixes. order() expands the bases into the ids of a group, and the totals and priority lists
 * are built on it; base_of() goes the other way, from a graded id to its base, and group_of and
 * display_name depend on that. A new base or suffix therefore reaches all of these through the
 * tables alone.
 */
#include "data/potion_catalog.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <QJsonArray>

const QStringList potion_catalog::GROUPS{"hp", "mp"};

const QMap<QString, QString> potion_catalog::GROUP_NAMES{{"hp", "回血药"}, {"mp", "回蓝药"}};

const QStringList potion_catalog::QUALITY_SUFFIXES{"_xia", "_zhong", "_shang", "_ji"};

const QStringList potion_catalog::QUALITY_NAMES{"下品", "中品", "上品", "极品"};

// Row order matters: order() lists the ids of a group as the rows stand here.
const QList<potion_catalog::Base> potion_catalog::BASES{
    {"hp", "potion_hp_1", "金创散", false},
    {"hp", "pill_huichun", "回春丹", true},
    {"mp", "potion_mp_1", "清心露", false},
    {"mp", "pill_huiling", "回灵丹", true},
};

const potion_catalog::Base* potion_catalog::_base(const QString& id)
{
    for (const Base& base : BASES) {
        if (base.id == id) {
            // Points into the static table, so the caller must not delete it.
            return &base;
        }
    }
    return nullptr;
}

QStringList potion_catalog::order(const QString& group)
{
    QStringList ids;
    for (const Base& base : BASES) {
        if (base.group != group) {
            continue;
        }
        // order("hp") gives six ids: potion_hp_1, pill_huichun, then pill_huichun with _xia,
        // _zhong, _shang and _ji.
        ids.append(base.id);
        if (base.graded) {
            for (const QString& suffix : QUALITY_SUFFIXES) {
                ids.append(base.id + suffix);
            }
        }
    }
    return ids;
}

QStringList potion_catalog::all_ids()
{
    return order("hp") + order("mp");
}

QString potion_catalog::base_of(const QString& id)
{
    if (_base(id)) {
        return id;
    }
    for (const Base& base : BASES) {
        // Both tests are needed: the two graded bases are equally long, so for "pill_huiling_ji"
        // the "pill_huichun" row also leaves "_ji" and is turned down by startsWith alone.
        if (base.graded && QUALITY_SUFFIXES.contains(id.mid(base.id.size())) && id.startsWith(base.id)) {
            return base.id;
        }
    }
    return id;
}

QString potion_catalog::group_of(const QString& id)
{
    const Base* base = _base(base_of(id));
    return base ? base->group : QString();
}

QString potion_catalog::display_name(const QString& id)
{
    const QString base_id = base_of(id);
    const Base* base = _base(base_id);
    if (!base) {
        return id;
    }
    // The rest after the base picks the grade: "pill_huichun_zhong" leaves "_zhong", index 1,
    // giving "中品回春丹". A bare base id finds no suffix and keeps its plain name.
    const int grade = QUALITY_SUFFIXES.indexOf(id.mid(base_id.size()));
    return grade < 0 ? base->name : QUALITY_NAMES.at(grade) + base->name;
}

qint64 potion_catalog::group_total(const QJsonObject& counts, const QString& group)
{
    qint64 total = 0;
    for (const QString& id : order(group)) {
        total = checked_number::add(total, std::max<qint64>(0, json::integer(counts, id, 0)));
    }
    return total;
}

QMap<QString, QStringList> potion_catalog::priority_groups(const QJsonValue& priority)
{
    // A value that is not an array becomes an empty one, so both groups fall back to catalog
    // order.
    const QJsonArray chosen = priority.toArray();
    QMap<QString, QStringList> groups;
    for (const QString& group : GROUPS) {
        const QStringList catalog = order(group);
        QStringList taken;
        for (const QJsonValue& entry : chosen) {
            const QString id = entry.toString();
            // Drops repeats, unknown ids and ids of the other group; a non-string entry reads as
            // empty text and is dropped too.
            if (catalog.contains(id) && !taken.contains(id)) {
                taken.append(id);
            }
        }
        // Appends what was not chosen, so the list stays complete: choosing just "pill_huiling"
        // gives it first, then potion_mp_1, then the four graded forms.
        for (const QString& id : catalog) {
            if (!taken.contains(id)) {
                taken.append(id);
            }
        }
        groups.insert(group, taken);
    }
    return groups;
}

QStringList potion_catalog::priority_wire(const QJsonValue& priority)
{
    const QMap<QString, QStringList> groups = priority_groups(priority);
    return groups.value("hp") + groups.value("mp");
}
