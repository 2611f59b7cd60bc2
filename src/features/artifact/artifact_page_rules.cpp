// The artifact page's rules without widgets: names, texts, costs, actions, slots and feeding.
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_attribute_rules.h"
#include "features/artifact/artifact_page.h"
#include "ui/pages/game_menu_page.h"

#include <algorithm>
#include <cmath>

// Sizes of the feed buttons, in pieces of 星陨铁; `_tab_spirit` builds one button per entry and sends
// the entry as the quantity.
const QList<int> artifact_page::FEED_BATCHES = {1, 10, 50};
// Indexed by grade number, as is `GRADE_COLORS`. Both need an entry for each grade from 0 to
// `TREASURE_GRADE`, because `grade_of` clamps to that range and its result goes straight into
// `at()`.
const QStringList artifact_page::GRADE_NAMES = {"下品", "中品", "上品", "极品", "法宝"};
const QList<QRgb> artifact_page::GRADE_COLORS = {0xc9cfc6, 0x8fd6a8, 0x8ac7ff, 0xd6a6f0, 0xf0c879};
// Fixes the order in which `cost_text` lists materials. An id missing here is left out of the text
// while `affordable` still counts it, so a new material belongs both here and in `COST_NAMES`.
const QStringList artifact_page::COST_ORDER = {"realm_essence", "star_iron", "star_sand", "coin", "spirit"};
const QHash<QString, QString> artifact_page::COST_NAMES = {{"realm_essence", "修炼精华"},
                                                           {"star_iron", "星陨铁"},
                                                           {"star_sand", "星辰砂"},
                                                           {"coin", "银两"},
                                                           {"spirit", "灵石"}};
const QList<std::pair<QString, QString>> artifact_page::TABS = {
    {"nurture", "温养"}, {"engrave", "器纹"}, {"spirit", "器灵"}, {"awaken", "觉醒"}, {"skill", "神通"}};

namespace {

constexpr int SPIRIT_EXP_PER_LEVEL = 30;
constexpr int EXP_PER_PIECE = 10;

// A number as a whole number when whole, else rounded to one decimal.
QString plain_number(double value)
{
    // Rounding comes before the whole test, so 2.04 gives 2.0 and prints as "2", while 2.25 gives
    // 2.3 and prints as "2.3".
    const double tenths = std::round(value * 10.0) / 10.0;
    return tenths == std::floor(tenths) ? QString::number(checked_number::whole(tenths))
                                        : QString::number(tenths, 'f', 1);
}

}  // namespace

int artifact_page::grade_of(const QJsonObject& artifact)
{
    // A grade outside the table is pulled to its nearest end, which keeps the name and colour
    // lookups in range.
    return int(std::clamp<qint64>(json::integer(artifact, "grade"), 0, TREASURE_GRADE));
}

QString artifact_page::grade_caption(const QJsonObject& artifact)
{
    // The server's own grade name wins; the table is only the fallback.
    return json::text(artifact, "grade_name", GRADE_NAMES.at(grade_of(artifact)));
}

QColor artifact_page::grade_colour(const QJsonObject& artifact)
{
    return QColor(GRADE_COLORS.at(grade_of(artifact)));
}

QString artifact_page::display_name(const QJsonObject& artifact)
{
    const QString treasure = json::text(artifact, "treasure");
    // Compares the raw grade, so a number above `TREASURE_GRADE` still counts as a treasure.
    // Without a treasure name the ordinary name stays.
    if (json::integer(artifact, "grade") >= TREASURE_GRADE && !treasure.isEmpty()) {
        return treasure;
    }
    return json::text(artifact, "name");
}

QString artifact_page::icon_id(const QJsonObject& artifact)
{
    const QString id = json::text(artifact, "id");
    // Depends on the grade alone: unlike in `display_name`, a missing treasure name doesn't hold
    // back the treasure icon.
    return json::integer(artifact, "grade") >= TREASURE_GRADE ? id + QStringLiteral("_treasure") : id;
}

QString artifact_page::stats_text(const QJsonValue& stats)
{
    const QJsonObject record = stats.toObject();
    const GameAttributeRules& rules = GameMenuPage::attribute_rules();
    QStringList parts;
    // QJsonObject iterates by sorted key, so the parts come in key order and not in the order the
    // server wrote them.
    for (auto entry = record.begin(); entry != record.end(); ++entry) {
        // "main" is shown under the rules of "attack", for its label as well as its unit.
        const QString stat = entry.key() == QLatin1String("main") ? QStringLiteral("attack") : entry.key();
        const QJsonObject definition = rules.definition(stat);
        const double value = entry.value().toDouble();
        const QString written = json::text(definition, "unit") == QLatin1String("percent")
                                    ? rules.format_value(stat, value)
                                    : plain_number(value);
        // Both texts go into one `arg` call, so a percent sign inside the label or value is not
        // taken for a placeholder. A stat without a label shows its id.
        parts << QStringLiteral("%1 +%2").arg(json::text(definition, "label", stat), written);
    }
    return parts.join(QStringLiteral(" · "));
}

QString artifact_page::power_text(const QJsonObject& artifact)
{
    // A missing power counts as 1.0. Examples: 1.0 gives "1", 1.2 gives "1.20" and then "1.2", and
    // 1.236 gives "1.24".
    const double hundredths = std::round(json::number(artifact, "power", 1.0) * 100.0) / 100.0;
    if (hundredths == std::floor(hundredths)) {
        return QString::number(checked_number::whole(hundredths));
    }
    QString text = QString::number(hundredths, 'f', 2);
    // Stops before the decimal point, because whole values have already returned and one decimal
    // is therefore not zero.
    while (text.endsWith('0')) {
        text.chop(1);
    }
    return text;
}

QString artifact_page::cost_text(const QJsonValue& cost, const QJsonObject& held)
{
    // With a cost of 500 coin and 2 star_iron and 7 star_iron held, the text is
    // "星陨铁×2（持有7）、银两×500". An empty `held` leaves out the held counts altogether.
    const QJsonObject record = cost.toObject();
    QStringList parts;
    for (const QString& id : COST_ORDER) {
        if (!record.contains(id)) {
            continue;
        }
        QString part = QStringLiteral("%1×%2").arg(COST_NAMES.value(id),
                                                   QString::number(checked_number::whole_of(record.value(id))));
        // Wallets are shown elsewhere on screen; only bag materials say how many are held.
        if (!held.isEmpty() && id != QLatin1String("coin") && id != QLatin1String("spirit")) {
            part += QStringLiteral("（持有%1）").arg(json::integer(held, id));
        }
        parts << part;
    }
    return parts.join(QStringLiteral("、"));
}

bool artifact_page::affordable(const QJsonValue& cost, const QJsonObject& held)
{
    // A cost that is not an object means no known price and is refused, whereas an empty object
    // has nothing to check and passes. Callers rely on this difference.
    if (!cost.isObject()) {
        return false;
    }
    const QJsonObject record = cost.toObject();
    for (auto entry = record.begin(); entry != record.end(); ++entry) {
        // Each entry is compared, coin and spirit included, so `held` has to carry the wallets as
        // well as the bag materials.
        if (json::integer(held, entry.key()) < checked_number::whole_of(entry.value())) {
            return false;
        }
    }
    return true;
}

QString artifact_page::stars_text(qint64 stars, qint64 maximum)
{
    // Both counts are held to 0..100, which bounds the string and makes the int casts below exact.
    // 3 of 5 gives ★★★☆☆; 6 of 5 gives six full stars, since the missing count of -1 becomes 0.
    const qint64 filled = std::clamp<qint64>(stars, 0, 100);
    const qint64 missing = std::clamp<qint64>(checked_number::sub(maximum, filled), 0, 100);
    if (filled + missing == 0) {
        return QStringLiteral("☆");
    }
    return QString(int(filled), QChar(0x2605)) + QString(int(missing), QChar(0x2606));
}

QList<artifact_page::Action> artifact_page::actions_for(const QJsonObject& artifact, const QJsonObject& zhuji,
                                                        int owned)
{
    // The artifact's own actions follow the server's flag alone, never the realm stage.
    const bool unlocked = json::boolean(zhuji, "unlocked");
    const QString id = json::text(artifact, "id");
    if (!json::boolean(artifact, "owned")) {
        return {{QStringLiteral("认主"), "artifact_bind", id, unlocked,
                 unlocked ? QString() : QStringLiteral("筑基后解锁")}};
    }
    if (!json::boolean(artifact, "current")) {
        // `owned` matters only for an artifact that is not the current one; with a single owned
        // artifact no switch is offered.
        if (owned > 1) {
            return {{QStringLiteral("更换"), "artifact_switch", id, unlocked, QStringLiteral("更换为当前本命法宝")}};
        }
        return {};
    }
    const int grade = checked_number::to_int(json::integer(artifact, "grade"));
    if (json::integer(artifact, "level") < json::integer(artifact, "cap")) {
        const qint64 left = json::integer(zhuji, "nurture_left");
        QList<Action> actions{{QStringLiteral("温养（今日剩%1次）").arg(left),
                               "artifact_nurture",
                               {},
                               unlocked && left > 0,
                               left > 0 ? QString() : QStringLiteral("今日温养次数已用完，明日再来")}};
        // The paid button appears if either record mentions paid nurturing, so it can show with 0
        // left, disabled and with its reason.
        if (zhuji.contains("paid_left") || artifact.contains("nurture_paid")) {
            const qint64 paid = json::integer(zhuji, "paid_left");
            actions.append({QStringLiteral("灵石温养（剩%1次）").arg(paid),
                            "artifact_nurture_paid",
                            {},
                            unlocked && paid > 0,
                            paid > 0 ? QString() : QStringLiteral("今日灵石温养次数已用完")});
        }
        return actions;
    }
    // From here on the level has reached the cap. A treasure has no grade above it, so its entry
    // is a disabled caption with no request kind.
    if (grade >= TREASURE_GRADE) {
        return {{QStringLiteral("已温养圆满"), {}, {}, false, {}}};
    }
    // The last refinement, into a treasure, also needs the golden core; lower grades go on to the
    // general case below.
    if (grade == TREASURE_GRADE - 1 && !json::boolean(zhuji, "golden_core")) {
        return {{QStringLiteral("祭炼"), "artifact_refine", {}, false, QStringLiteral("金丹后可祭炼成本命法宝")}};
    }
    // `grade` is unclamped here, so the index is clamped instead. Grade 1 names index 2, 上品.
    const QString next = GRADE_NAMES.at(std::clamp(grade + 1, 0, TREASURE_GRADE));
    return {{QStringLiteral("祭炼"), "artifact_refine", {}, unlocked, QStringLiteral("满级祭炼升为%1").arg(next)}};
}

QList<artifact_page::Slot> artifact_page::engrave_slots(const QJsonObject& artifact)
{
    // With 3 open slots and one engraving, slot 0 is engraved, slot 1 empty, slot 2 waiting, and
    // slots from 3 on are locked.
    const qint64 open = json::integer(artifact, "engrave_slots");
    const QJsonArray engravings = json::array(artifact, "engravings");
    QList<Slot> entries;
    for (int slot = 0; slot < ENGRAVE_SLOT_MAX; ++slot) {
        // Starts as "waiting", which also remains for an open slot whose array entry is not an
        // object. Slot 0 names grade 1 (中品) as its unlocking grade, slot 1 grade 2, and so on up
        // to the last grade.
        Slot entry{slot, QStringLiteral("waiting"), {}, GRADE_NAMES.at(std::min(slot + 1, TREASURE_GRADE))};
        if (slot >= open) {
            entry.state = QStringLiteral("locked");
        } else if (slot < engravings.size() && engravings.at(slot).isObject()) {
            entry.state = QStringLiteral("engraved");
            entry.engraving = engravings.at(slot).toObject();
        } else if (slot == engravings.size()) {
            entry.state = QStringLiteral("empty");
        }
        entries.append(entry);
    }
    return entries;
}

qint64 artifact_page::feed_need(const QJsonObject& artifact)
{
    const qint64 spirit = json::integer(artifact, "spirit");
    // The ceiling of 10000 bounds the loop below and keeps its sum well inside 64 bits.
    const qint64 maximum = std::min<qint64>(json::integer(artifact, "spirit_max", 10), 10000);
    if (spirit >= maximum) {
        return 0;
    }
    qint64 needed = 0;
    // Going from `level` to `level + 1` takes 30 × (level + 1) experience. At spirit 8 of 10 with
    // 25 experience: 270 + 300 - 25 = 545.
    for (qint64 level = std::max<qint64>(spirit, 0); level < maximum; ++level) {
        needed += SPIRIT_EXP_PER_LEVEL * (level + 1);
    }
    needed = checked_number::sub(needed, json::integer(artifact, "spirit_exp"));
    // Rounds up to whole pieces: 545 experience needs (545 + 9) / 10 = 55. The floor of 1 keeps 0
    // for the full spirit alone, even when the stored experience already covers the rest.
    return std::max<qint64>(checked_number::add(needed, EXP_PER_PIECE - 1) / EXP_PER_PIECE, 1);
}
