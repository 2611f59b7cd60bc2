/*
 * Turns the trial object of a world frame into the caption, pill button state and abort texts.
 * Each call reads the object afresh and keeps nothing. The "mode" text decides the wording:
 * foundation and thunder have their own captions and other modes get a plain counter, while the
 * abort texts treat whatever is not foundation as a tribulation.
 */
#include "features/cultivation/trial_status.h"

#include "core/json_helpers.h"

namespace {

QString n(const QJsonObject& trial, const QString& key, qint64 fallback = 0)
{
    return QString::number(json::integer(trial, key, fallback));
}

}  // namespace

bool trial_status::is_foundation(const QJsonObject& trial)
{
    return json::text(trial, "mode") == "foundation";
}

QString trial_status::caption(const QJsonObject& trial)
{
    const QString mode = json::text(trial, "mode");
    // The optional parts carry their own leading separator, so an absent one leaves no stray dot.
    const QString pending = json::boolean(trial, "pending") ? QStringLiteral(" · 结算中") : QString();
    const QString grade_name = json::text(trial, "grade");
    const QString grade = grade_name.isEmpty() ? QString() : QStringLiteral(" · 预计") + grade_name;
    const QString name = json::text(trial, "name", QStringLiteral("天劫"));
    if (mode == "foundation") {
        // A score of 80 with a grade and pending set reads 纯度 80 · 预计… · 结算中.
        return QStringLiteral("洗髓伐脉 灵气 %1/%2 · 浊气侵染 %3/%4\n纯度 %5%6%7")
            .arg(n(trial, "collected"), n(trial, "orbs_total", DEFAULT_ORBS), n(trial, "hits"),
                 n(trial, "waves_total", DEFAULT_WAVES), n(trial, "score"), grade, pending);
    }
    if (mode == "thunder") {
        // The percent sign after the fourth marker is literal: a score of 45 reads 45%.
        return QStringLiteral("%1 劫数 %2/%3\n雷伤 %4%%5%6")
            .arg(name, n(trial, "resolved"), n(trial, "total"), n(trial, "score"), grade, pending);
    }
    return QStringLiteral("%1  %2 / %3%4").arg(name, n(trial, "resolved"), n(trial, "total"), pending);
}

// Pills are used during a thunder trial only. The button needs one left and goes away once the
// result is being settled.
bool trial_status::can_take_pill(const QJsonObject& trial)
{
    return json::text(trial, "mode") == "thunder" && json::integer(trial, "aid") > 0 &&
           !json::boolean(trial, "pending");
}

QString trial_status::abort_title(const QJsonObject& trial)
{
    return is_foundation(trial) ? QStringLiteral("放弃筑基") : QStringLiteral("放弃渡劫");
}

QString trial_status::abort_text(const QJsonObject& trial)
{
    // Giving up a foundation trial still breaks through at the current purity, whereas a
    // tribulation counts as failed and costs cultivation, so the two warnings must not be swapped.
    if (!is_foundation(trial)) {
        return QStringLiteral("放弃会判定渡劫失败，已用道具不返还，损失本次所需修为的10%。");
    }
    const QString grade = json::text(trial, "grade");
    return QStringLiteral("放弃将按当前纯度结算道基（当前纯度 %1%2），仍会突破成功，但之后无法再提升本次道基品质。")
        .arg(n(trial, "score"), grade.isEmpty() ? QString() : QStringLiteral("，预计") + grade);
}
