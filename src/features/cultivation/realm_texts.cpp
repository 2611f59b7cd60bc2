/*
 * Turns a realm_plan, and for some texts a choice and a guard count, into the Chinese strings of
 * the realm panel. Nothing is stored between calls: numbers come from the plan's methods or
 * straight from its JSON sections. The plan's mode steers notes() and confirmation() alike:
 * foundation first, then thunder, and otherwise an attempt with a success rate. The per-step
 * detail texts and rate_text() explain how the choice feeds that rate or the trial.
 */
#include "features/cultivation/realm_texts.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <QJsonObject>
#include <algorithm>
#include <map>

// Every format below is filled in one pass (QString::arg with several texts), so a server
// name holding "%1" stays as it is.
namespace {

// Plain digits without grouping, for percentages and small counts; cultivation amounts go through
// realm_plan::amount() instead.
QString n(qint64 value)
{
    return QString::number(value);
}

const QString FOUNDATION = QStringLiteral("foundation");
const QString THUNDER = QStringLiteral("thunder");

}  // namespace

QString realm_texts::summary(const realm_plan& plan)
{
    return QStringLiteral("%1\n修为  %2")
        .arg(json::text(plan.section(), "name", QStringLiteral("凡人")), realm_plan::amount(plan.value()));
}

QString realm_texts::quality_line(const realm_plan& plan)
{
    const QJsonValue grades = plan.section().value("grade_names");
    // A missing, wrongly typed or empty map gives an empty string rather than a heading with no
    // entries.
    if (!grades.isObject() || grades.toObject().isEmpty()) {
        return {};
    }
    // QJsonObject walks its keys as strings, which puts "10" before "2", so the parts are sorted
    // by the number read from the key. A multimap keeps both entries if two keys read as the same
    // number.
    std::multimap<qint64, QString> ordered;
    const QJsonObject map = grades.toObject();
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        const QString key = entry.key();
        QString realm = realm_plan::major_name(key);
        // A realm without a known name is shown by its key: "7" becomes 第7境.
        if (realm.isEmpty()) {
            realm = QStringLiteral("第%1境").arg(key);
        }
        ordered.emplace(checked_number::whole_of(QJsonValue(key)), realm + " " + json::to_text(entry.value()));
    }
    QStringList parts;
    for (const auto& [key, part] : ordered) {
        parts << part;
    }
    // The bonus is stored as a fraction. 0.07 * 100.0 is slightly off 7 in floating point, and
    // percent_text() still shows it as 7.
    return QStringLiteral("已凝品质：%1\n品质总加成 +%2%（永久作用于境界成长）")
        .arg(parts.join(" · "), realm_plan::percent_text(json::number(plan.section(), "bonus") * 100.0));
}

QString realm_texts::growth_text(const realm_plan& plan)
{
    QString text =
        QStringLiteral("突破成功获得 %1 技能点").arg(n(json::integer(plan.section(), "next_skill_points", 1)));
    const QJsonObject gains = json::object(plan.section(), "gains");
    if (!gains.isEmpty()) {
        // asprintf() reads its format as UTF-8 and prints one decimal, so a gain of 12.34 reads
        // +12.3.
        text += "\n" +
                QString::asprintf("突破成长  生命+%.1f · 攻击+%.1f · 术法+%.1f · 防御+%.1f",
                                  json::number(gains, "health"), json::number(gains, "attack"),
                                  json::number(gains, "spell_power"), json::number(gains, "defense")) +
                QStringLiteral("\n其余属性同步成长，百分比属性缓慢增加。");
    }
    return text;
}

QString realm_texts::notes(const realm_plan& plan, const realm_plan::Choice& choice, qint64 guards)
{
    // An empty next step has two opposite meanings, told apart by the stage: 0 has not begun
    // cultivating, while another stage stands at the end of the path.
    if (!plan.has_next()) {
        return json::integer(plan.section(), "stage") == 0 ? QStringLiteral("请先完成传承任务，踏入练气一层。")
                                                           : QStringLiteral("已达当前最高境界，人仙后期。");
    }
    const QString mode = plan.mode();
    if (mode == FOUNDATION) {
        QStringList lines;
        lines << QStringLiteral(
                     "筑基 · 洗髓伐脉（约40秒，不会失败）：走近青色灵气团吸收（共%1团，4秒后消散），"
                     "避开紫色浊气预警圈（共%2波，落下时在圈内即被侵染，不扣血）。")
                     .arg(n(realm_plan::FOUNDATION_ORBS), n(realm_plan::FOUNDATION_WAVES));
        // With a family the purity of a pill depends on its quality, so a range is given. Without
        // one it is 8 a pill, and the 12 of the superior pill is mentioned only when the plan
        // names such an item.
        if (plan.has_family()) {
            lines << QStringLiteral("纯度 = 吸收比例×70 + 未侵染比例×30 + 携带洗髓丹（按品质每颗+6～+12），上限100。");
        } else {
            lines << QStringLiteral("纯度 = 吸收比例×70 + 未侵染比例×30 + 洗髓丹每颗8%1，上限100。")
                         .arg(plan.aid_plus_item().isEmpty() ? QString() : QStringLiteral("（极品12）"));
        }
        // These thresholds and bonuses are literal text and do not follow the snapshot.
        lines << QStringLiteral(
            "道基品质：纯度≥92 完美道基 +10% · ≥75 上品道基 +6% · ≥50 中品道基 +3% · "
            "其余下品道基 +0%。品质永久加成境界成长，放弃或断线按当前纯度结算。");
        return lines.join("\n");
    }
    if (mode == THUNDER) {
        const QJsonObject& next = plan.next();
        // The list runs from the lowest grade at index 0 to the best at 3. QStringList::value()
        // gives an empty name for an index past the end, so a shorter list is harmless here.
        const QStringList grades = realm_plan::grade_names_for(json::integer(next, "major"), json::text(next, "name"));
        // The count shown is strikes, not waves: 3 waves read as 27. Each half is filled before
        // the two are joined, so a marker inside the trial name cannot take a grade name.
        return QStringLiteral(
                   "%1 · %2轮落雷，躲开雷圈、存活至最后一轮即可突破；倒下、放弃或断线判定失败，"
                   "损失本次需求10%修为。")
                   .arg(json::text(next, "trial", QStringLiteral("雷劫")),
                        n(checked_number::mul(json::integer(next, "waves"), realm_plan::THUNDER_STRIKES_PER_WAVE))) +
               "\n" +
               QStringLiteral("劫后品质按累计雷伤占最大生命：<30% %1 +7% · <80% %2 +4% · <150% %3 +2% · 其余 %4 +0%。")
                   .arg(grades.value(3), grades.value(2), grades.value(1), grades.value(0));
    }
    return QStringLiteral("突破成功率 %1%，失败消耗道具、灵石与凝练投入的修为，保留本次所需修为与境界。")
        .arg(n(plan.rate(choice, guards)));
}

// Dividing first and then adding one for a remainder avoids the overflow that need + 9 could cause
// near the 64-bit limit. 95 gives 9 with remainder 5, so 10; 100 gives exactly 10. Zero or a
// negative need above -10 gives 0.
qint64 realm_texts::thunder_loss(qint64 need)
{
    qint64 loss = need / 10;
    if (need % 10 > 0) {
        ++loss;
    }
    return loss;
}

// Continues the confirmation with the pills carried. No pills means no extra line; with a family
// the plan words the line itself, and an empty wording is left out; otherwise the count is split
// into superior and plain pills.
QString realm_texts::_foundation_confirmation(const realm_plan& plan, const realm_plan::Choice& choice)
{
    QString text =
        QStringLiteral("\n进入洗髓伐脉试炼（约40秒）。筑基不会失败，按纯度凝成道基；放弃或断线按当前纯度结算。");
    if (choice.aid <= 0) {
        return text;
    }
    if (plan.has_family()) {
        const QString carry = plan.aid_carry_text(choice.aid);
        if (!carry.isEmpty()) {
            text += QStringLiteral("\n%1。").arg(carry);
        }
        return text;
    }
    const auto [superior, plain] = plan.split(choice.aid);
    QStringList parts;
    if (superior > 0) {
        parts << plan.item_name(plan.aid_plus_item()) + QStringLiteral("×") + n(superior);
    }
    if (plain > 0) {
        parts << plan.item_name(plan.aid_item()) + QStringLiteral("×") + n(plain);
    }
    // 2 superior and 3 plain pills add 2 * 12 + 3 * 8 = 48. This is the pills' sum alone; the cap
    // of 100 named in notes() is not applied.
    const qint64 purity = checked_number::add(checked_number::mul(superior, realm_plan::SUPERIOR_PURITY),
                                              checked_number::mul(plain, realm_plan::PLAIN_PURITY));
    return text + QStringLiteral("\n携带%1，纯度 +%2。").arg(parts.join("、"), n(purity));
}

// The wording points to the stones and items "above" (上述), so the text has to be shown below a
// list of the costs.
QString realm_texts::confirmation(const realm_plan& plan, const realm_plan::Choice& choice, qint64 guards)
{
    QString text = QStringLiteral("确认突破至%1？\n确认后扣除上述灵石与道具，成功或失败均不返还。")
                       .arg(json::text(plan.next(), "name"));
    const QString mode = plan.mode();
    if (mode == FOUNDATION) {
        return text + _foundation_confirmation(plan, choice);
    }
    if (mode == THUNDER) {
        // The loss is the rounded-up figure: a need of 1005 shows 101, although the sentence says
        // 10%.
        return text + QStringLiteral(
                          "\n渡劫失败、放弃或断线会损失%1修为（本次需求的10%），不掉境界。"
                          "确认后进入渡劫场景，返回后恢复原挂机设置。")
                          .arg(realm_plan::amount(thunder_loss(plan.need())));
    }
    // In "%1%%2" the middle percent sign is literal, as QString::arg() has no "%%" escape. A rate
    // of 80 with 2 guards reads 80%（含2位队友护法）, and without guards just 80%.
    text +=
        QStringLiteral("\n本次成功率约%1%%2。失败不掉境界、不扣修为（凝练投入的修为除外），每次尝试都重新消耗材料。")
            .arg(n(plan.rate(choice, guards)),
                 guards > 0 ? QStringLiteral("（含%1位队友护法）").arg(n(guards)) : QString());
    if (choice.invest > 0) {
        text +=
            QStringLiteral("\n凝练投入%1修为，成功或失败都会消耗。").arg(realm_plan::amount(plan.condensed(choice)));
    }
    return text;
}

QString realm_texts::condense_detail(const realm_plan& plan, const realm_plan::Choice& choice)
{
    // The percentage applies to each tenth of the need invested: at 1.5 with 3 tenths the total
    // shown is +4.5%.
    const double percent = json::number(plan.next(), "condense_percent");
    QString text = QStringLiteral("每投入本次需求一成修为，成功率 +%1%。当前额外投入 %2 修为，+%3%。")
                       .arg(realm_plan::percent_text(percent), realm_plan::amount(plan.condensed(choice)),
                            realm_plan::percent_text(percent * static_cast<double>(choice.invest)));
    // The hint appears only when the limit lies below the allowed maximum and the choice has
    // reached it. With a maximum of 10, a limit of 4 and 4 invested it shows; when the limit
    // equals the maximum, the rule itself is the cap and no hint is due.
    const qint64 limit = plan.condense_limit();
    if (limit < plan.max_invest() && choice.invest >= limit) {
        text += QStringLiteral("\n修为不足以继续凝练。");
    }
    return text;
}

QString realm_texts::boost_detail(const realm_plan& plan)
{
    const QString item = plan.boost_item();
    // The held count is the full stock, while the usable portions come from boost_limit() after
    // the required materials are set aside, so the two need not match.
    return QStringLiteral("每份交 %1×%2，成功率 +%3%。持有 %4（已扣除必需材料后可用 %5 份）。")
        .arg(plan.item_name(item), n(json::integer(plan.next(), "boost_count", 1)),
             n(json::integer(plan.next(), "boost_percent")), realm_plan::amount(plan.held_count(item)),
             n(plan.boost_limit()));
}

QString realm_texts::aid_detail(const realm_plan& plan, const realm_plan::Choice& choice)
{
    const bool foundation = plan.mode() == FOUNDATION;
    const QString pill = plan.item_name(plan.aid_item());
    // With a family one held_count() covers the qualities together; without one the plain and
    // superior pills are counted and named separately below.
    if (plan.has_family()) {
        QString text =
            QStringLiteral("持有 %1（各品质合计）x%2，优先携带高品质").arg(pill, n(plan.held_count(plan.aid_item())));
        const QString carry = plan.aid_carry_text(choice.aid);
        // Before any carry text exists, the foundation trial shows the purity per quality as a
        // guide. Other modes have no purity, so they add only a carry text that is not empty.
        if (foundation) {
            return text + QStringLiteral("，开始筑基即消耗。\n") +
                   (carry.isEmpty() ? QStringLiteral("每颗纯度：极品+12 · 上品+10 · 中品+8 · 下品+6") : carry);
        }
        return text + QStringLiteral("。") + (carry.isEmpty() ? QString() : "\n" + carry);
    }
    QString text = QStringLiteral("持有 %1 x%2").arg(pill, n(plan.bag_count(plan.aid_item())));
    const bool superior = !plan.aid_plus_item().isEmpty();
    if (superior) {
        text += QStringLiteral(" + %1 x%2，优先使用极品")
                    .arg(plan.item_name(plan.aid_plus_item()), n(plan.bag_count(plan.aid_plus_item())));
    }
    if (!foundation) {
        return text + QStringLiteral("。");
    }
    return text + (superior ? QStringLiteral("，纯度每颗+8/极品+12，开始筑基即消耗。")
                            : QStringLiteral("，每颗洗髓伐脉纯度 +8，开始筑基即消耗。"));
}

QString realm_texts::rate_text(const realm_plan& plan, const realm_plan::Choice& choice, qint64 guards)
{
    // Only minor breakthroughs roll against a rate, so for the others the terms below would mean
    // nothing.
    if (!plan.minor()) {
        return QStringLiteral("大境界不能凝练冲关，由试炼决定成败与品质。");
    }
    const QJsonObject& next = plan.next();
    const double condense = json::number(next, "condense_percent");
    const qint64 boost_percent = json::integer(next, "boost_percent");
    QStringList terms{QStringLiteral("基础 %1%").arg(n(json::integer(next, "success_percent", 100)))};
    // The condense and boost terms depend on the percentage per step, not on the choice, so they
    // also appear as +0% while nothing is chosen. The insight and guard terms appear only when
    // they add something.
    if (condense > 0) {
        terms
            << QStringLiteral("凝练 +%1%").arg(realm_plan::percent_text(condense * static_cast<double>(choice.invest)));
    }
    if (plan.insight() > 0) {
        terms << QStringLiteral("道心 +%1%").arg(n(plan.insight()));
    }
    if (boost_percent > 0) {
        terms << QStringLiteral("加成 +%1%").arg(n(checked_number::mul(boost_percent, choice.boost)));
    }
    if (guards > 0) {
        // Guards beyond the maximum add nothing: 5 guards at 3% with a maximum of 3 give +9%. The
        // guard line further down still shows all 5.
        terms << QStringLiteral("护法 +%1%")
                     .arg(n(checked_number::mul(plan.guard_percent(), std::min(guards, plan.max_guard()))));
    }
    const qint64 insight_percent = json::integer(next, "insight_percent");
    const QString insight_rule = insight_percent > 0
                                     ? QStringLiteral("冲关失败每次 +%1%，成功后清零。").arg(n(insight_percent))
                                     : QStringLiteral("冲关失败时累积，成功后清零。");
    // The headline is computed by plan.rate(), not by adding the terms above, so a new factor has
    // to be brought into both.
    return QStringList{
        QStringLiteral("成功率预览 %1%").arg(n(plan.rate(choice, guards))),
        terms.join(" · "),
        QStringLiteral("组队护法：当前身边 %1 位队友可护法。同队、同图、300内的在线存活队友每人 +%2%（最多%3人），"
                       "开始冲关时以服务端统计为准。")
            .arg(n(guards), n(plan.guard_percent()), n(plan.max_guard())),
        QStringLiteral("道心 %1%：%2").arg(n(plan.insight()), insight_rule),
    }
        .join("\n");
}
