// The gongfa page's rules without widgets: texts, progress, button states and epiphanies.
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_skill_catalog.h"
#include "features/cultivation/gongfa_page.h"

#include <algorithm>
#include <cmath>

const QStringList gongfa_page::TIER_NAMES = {"未参悟", "入门", "小成", "大成", "圆满"};
// Indexed by the current tier, each entry is the point total that leads to the next one: tier 0
// aims at 100, tier 3 at 1500. progress_of falls back on this table when the record brings no
// target.
const QList<qint64> gongfa_page::TIERS = {100, 300, 700, 1500};
const QList<int> gongfa_page::STUDY_BATCHES = {1, 10, 50};
const QString gongfa_page::FOOTNOTE = QStringLiteral(
    "功法入门后可在技能页装进主动技能栏；四层：入门、小成、大成、圆满，圆满后可继续精进。六部功法层数之和达到 "
    "6/12/18/24 层触发功法共鸣。");

namespace {

constexpr int TOP_TIER = 4;

}  // namespace

qint64 gongfa_page::percent(double fraction)
{
    // Scales before rounding, so 0.125 becomes 12.5 and then 13.
    return checked_number::rounded(fraction * 100.0);
}

QString gongfa_page::summary_text(const QJsonObject& zhuji, qint64 pages)
{
    const QString grade = json::text(zhuji, "foundation_grade");
    // The four-string arg call fills all the places in one pass, so a percent sign inside the
    // grade text is not taken for another place.
    return QStringLiteral("道基：%1 · 参悟速度+%2% · 每张残页+%3参悟值 · 持有残页%4张")
        .arg(grade.isEmpty() ? QStringLiteral("未筑基") : grade,
             QString::number(percent(json::number(zhuji, "insight_bonus"))),
             QString::number(json::integer(zhuji, "page_points", 10)), QString::number(pages));
}

QString gongfa_page::resonance_text(const QJsonObject& resonance)
{
    const qint64 next = json::integer(resonance, "next");
    QString text = QStringLiteral("功法共鸣 %1级 · 层数之和 %2")
                       .arg(QString::number(json::integer(resonance, "level")),
                            QString::number(json::integer(resonance, "total")));
    // A next of zero or less means the top level: the target sum is left out here and the closing
    // bracket says so instead of naming a next bonus.
    if (next > 0) {
        text += QStringLiteral(" / %1").arg(next);
    }
    text += QStringLiteral(" · 攻击与法术强度 +%1%").arg(percent(json::number(resonance, "bonus")));
    text += next > 0 ? QStringLiteral("（下一级 +%1%）").arg(percent(json::number(resonance, "next_bonus")))
                     : QStringLiteral("（已满级）");
    return text;
}

int gongfa_page::tier_of(const QJsonObject& gongfa)
{
    // The clamp keeps the result a valid index into the five TIER_NAMES, whatever the record
    // holds; a tier of 9 becomes 4. Callers indexing TIERS, which has four entries, must also rule
    // out TOP_TIER.
    return int(std::clamp<qint64>(json::integer(gongfa, "tier"), 0, TOP_TIER));
}

QString gongfa_page::tier_caption(const QJsonObject& gongfa)
{
    return json::text(gongfa, "tier_name", TIER_NAMES.at(tier_of(gongfa)));
}

qint64 gongfa_page::cap_of(const QJsonObject& gongfa)
{
    const qint64 cap = json::integer(gongfa, "cap");
    // A missing, zero or negative cap falls back to POINT_CAP, so a record without one is not
    // taken as finished at 0 points.
    return cap > 0 ? cap : POINT_CAP;
}

gongfa_page::Progress gongfa_page::progress_of(const QJsonObject& gongfa)
{
    const qint64 points = json::integer(gongfa, "points");
    if (points >= cap_of(gongfa)) {
        return {points, std::max<qint64>(points, 1), QStringLiteral("已精进圆满 %1").arg(points)};
    }
    qint64 maximum = json::integer(gongfa, "next");
    const int tier = tier_of(gongfa);
    // Without a usable target from the record, three cases remain: a lower tier takes its table
    // entry, a top tier record without a cap shows a full bar, and one with a cap counts
    // refinement steps.
    if (maximum <= 0 && tier < TOP_TIER) {
        maximum = TIERS.at(tier);
    } else if (maximum <= 0 && !gongfa.contains("cap")) {
        return {points, std::max<qint64>(points, TIERS.last()), QStringLiteral("已圆满 %1").arg(points)};
    } else if (maximum <= 0) {
        // Each refinement adds REFINE_STEP above the last tier, so a refine of 2 gives 1500 + 500
        // * 3 = 3000 as the next target.
        maximum = checked_number::add(
            TIERS.last(), checked_number::mul(REFINE_STEP, checked_number::add(json::integer(gongfa, "refine"), 1)));
    }
    return {points, maximum, QStringLiteral("%1 / %2").arg(QString::number(points), QString::number(maximum))};
}

gongfa_page::Action gongfa_page::study_state(const QJsonObject& gongfa, bool unlocked, qint64 pages, int batch,
                                             qint64 per_page)
{
    if (!unlocked) {
        return {false, QStringLiteral("筑基后解锁")};
    }
    const qint64 points = json::integer(gongfa, "points");
    const qint64 cap = cap_of(gongfa);
    if (points >= cap) {
        return {false, QStringLiteral("已精进圆满")};
    }
    const qint64 step = std::max<qint64>(per_page, 1);
    // Rounds up to whole pages: with 15 points left and 10 per page, (15 + 9) / 10 gives 2. The
    // step of at least 1 set above keeps the division valid.
    const qint64 needed = std::max<qint64>(checked_number::add(checked_number::sub(cap, points), step - 1) / step, 1);
    // A batch costs no more pages than the cap still needs, so with 2 needed the batch of 50 is
    // enabled by 2 held pages.
    const qint64 cost = std::min<qint64>(batch, needed);
    if (pages < cost) {
        return {false, QStringLiteral("功法残页不足%1张（坠星秘境掉落）").arg(cost)};
    }
    return {true, {}};
}

gongfa_page::Action gongfa_page::variant_state(const QJsonObject& gongfa, qint64 choice, bool unlocked, qint64 pages)
{
    if (!unlocked) {
        return {false, QStringLiteral("筑基后解锁")};
    }
    if (tier_of(gongfa) < json::integer(gongfa, "variant_tier", VARIANT_TIER)) {
        return {false, QStringLiteral("小成后解锁")};
    }
    const qint64 chosen = json::integer(gongfa, "variant");
    // Tested before the free choice, so the variant in use is refused whatever the held pages. A
    // stored variant of 0 stands for none chosen yet, which makes the first pick free.
    if (chosen == choice) {
        return {false, QStringLiteral("当前变式")};
    }
    if (chosen == 0) {
        return {true, QStringLiteral("选择（免费）")};
    }
    const qint64 cost = json::integer(gongfa, "variant_switch", 5);
    // The price is shown in either case; only the enabled flag depends on the held pages.
    return {pages >= cost, QStringLiteral("改换（残页×%1）").arg(cost)};
}

qint64 gongfa_page::epiphanies(qint64 gained, qint64 pages_used, qint64 per_page)
{
    const qint64 used = checked_number::mul(pages_used, per_page);
    // Also keeps a zero per_page away from the division below.
    if (per_page <= 0 || gained <= used) {
        return 0;
    }
    // Whole multiples of the page value beyond the expected gain count: 50 gained from 3 pages of
    // 10 leaves 20, hence 2, and a remainder is dropped.
    return checked_number::sub(gained, used) / per_page;
}

QJsonArray gongfa_page::listed(const QJsonObject& zhuji)
{
    QJsonArray out;
    for (const QJsonValue& entry : json::array(zhuji, "gongfa")) {
        // Entries that are not objects are dropped along with ids the catalog lacks; the kept
        // records are passed on whole.
        if (entry.isObject() && !GameSkillCatalog::shared().find_skill(json::text(entry.toObject(), "id")).isEmpty()) {
            out.append(entry);
        }
    }
    return out;
}
