/*
 * Recognises cultivation pills among item records and derives their tier, gain text, realm
 * restriction and daily allowance. The queries about a record start from _family, which maps it to
 * one row of the CULTIVATION_PILLS table or to null. The tier comes from the record's id and picks
 * the gain within that row. The allowance is read from the game snapshot alone, without a family.
 */
#include "features/inventory/cultivation_pill_rules.h"

#include "core/json_helpers.h"
#include "data/bound_items.h"

#include <QStringList>
#include <algorithm>

// The stage windows meet without overlapping because the upper end is exclusive: stage 12 belongs
// to the first family, 13 to the second, and 16 to neither.
const QList<cultivation_pill_rules::Family> cultivation_pill_rules::CULTIVATION_PILLS{
    {QStringLiteral("pill_peiyuan"),
     0,
     13,
     QStringLiteral("筑基以下"),
     QStringLiteral("培元丹仅筑基以下可服用，筑基后请服用凝元丹"),
     QString(),
     {{2, 200}, {3, 300}, {4, 400}, {5, 500}}},
    {QStringLiteral("pill_ningyuan"),
     13,
     16,
     QStringLiteral("筑基期"),
     QStringLiteral("凝元丹仅筑基期可服用，已结成金丹，服用无效"),
     QStringLiteral("凝元丹需筑基后才能服用，筑基以下请服用培元丹"),
     {{2, 40000}, {3, 60000}, {4, 80000}, {5, 100000}}},
};

// A suffix's position is its tier and also the index into a family's gains, so both lists must
// keep the same order.
const QStringList cultivation_pill_rules::PILL_TIER_SUFFIX{"_xia", "_zhong", "_shang", "_ji"};

const cultivation_pill_rules::Family* cultivation_pill_rules::_by_key(const QString& key)
{
    for (const Family& family : CULTIVATION_PILLS) {
        if (family.key == key) {
            return &family;
        }
    }
    return nullptr;
}

const cultivation_pill_rules::Family* cultivation_pill_rules::_family(const QJsonObject& record)
{
    const QString id = bound_items::unbound(json::text(record, "id"));
    const QString template_id = bound_items::unbound(json::text(record, "template_id"));
    // A template id, when present, takes the place of the id in this exact match. If it names no
    // family, the search below still tries the id.
    if (const Family* family = _by_key(template_id.isEmpty() ? id : template_id)) {
        return family;
    }
    for (const Family& family : CULTIVATION_PILLS) {
        if (id == family.key) {
            return &family;
        }
        for (const QString& suffix : PILL_TIER_SUFFIX) {
            // The whole id must match: "pill_peiyuan_shang" is accepted, while a key followed by
            // an unknown ending is not.
            if (id == family.key + suffix) {
                return &family;
            }
        }
    }
    return nullptr;
}

QString cultivation_pill_rules::cultivation_pill_base(const QJsonObject& record)
{
    const Family* family = _family(record);
    return family != nullptr ? family->key : QString();
}

int cultivation_pill_rules::peiyuan_tier(const QJsonObject& record)
{
    if (_family(record) == nullptr) {
        return -1;
    }
    // The template id plays no part here: a record with template "pill_peiyuan" and id
    // "pill_peiyuan_ji" is tier 3.
    const QString id = bound_items::unbound(json::text(record, "id"));
    for (int tier = 0; tier < PILL_TIER_SUFFIX.size(); ++tier) {
        if (id.endsWith(PILL_TIER_SUFFIX[tier])) {
            return tier;
        }
    }
    return DEFAULT_TIER;
}

QString cultivation_pill_rules::peiyuan_gain_text(const QJsonObject& record)
{
    const Family* family = _family(record);
    if (family == nullptr) {
        return {};
    }
    // The clamp keeps the index inside the list if a family is given fewer gains than there are
    // tiers. Tier 2 of the first family gives 4 percent and at least 400.
    const Gain gain = family->gains[std::clamp(peiyuan_tier(record), 0, int(family->gains.size()) - 1)];
    return QStringLiteral("%1服用，获得修为：下一境界所需修为的%2%（至少%3）")
        .arg(family->label, QString::number(gain.percent), QString::number(gain.least));
}

QString cultivation_pill_rules::realm_block(const QJsonObject& record, const QJsonObject& cultivation)
{
    const Family* family = _family(record);
    // An absent stage gives no reason to block, rather than being read as some number.
    if (family == nullptr || !cultivation.contains("stage")) {
        return {};
    }
    const qint64 stage = json::integer(cultivation, "stage");
    if (stage >= family->until_stage) {
        return family->too_high;
    }
    if (stage < family->from_stage) {
        // For the first family this text is empty, which callers read as not blocked; with a lower
        // bound of 0 only a negative stage gets here.
        return family->too_low;
    }
    return {};
}

std::optional<qint64> cultivation_pill_rules::daily_allowance(const GameSnapshot& game)
{
    const QJsonValue alchemy = game.value("alchemy");
    // No value means the allowance is unknown, which differs from 0, where none are left.
    if (!alchemy.isObject() || !alchemy.toObject().contains("peiyuan_left")) {
        return std::nullopt;
    }
    return std::max<qint64>(0, json::integer(alchemy.toObject(), "peiyuan_left"));
}
