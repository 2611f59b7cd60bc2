/*
 * Turns an intent, its reply and the state snapshot into the sentences the player reads. The
 * functions are static and work from fixed tables and the JSON passed in; only the elixir text
 * also reads the wall clock. Texts for a success describe what the action left behind, so they
 * need a snapshot taken after it was applied. An empty string from the warning or the item tips
 * means there is nothing to show.
 */
#include "client/services/action_feedback.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "data/bound_items.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A reply too large to read may carry an outcome the server applied: it stays unconfirmed.
const QSet<QString> action_feedback::UNCONFIRMED_CODES{"NETWORK_ERROR", "INTERNAL_ERROR", "SERVER_ERROR",
                                                       "CLIENT_ERROR", "RESPONSE_TOO_LARGE"};

// Keyed by the intent's kind. failure puts these names directly in front of its own words, so each
// has to read well there: "equip" gives "穿戴装备未完成：…". A kind not listed still gets a sentence,
// through the fallback in action_name.
const QHash<QString, QString> action_feedback::ACTIONS{
    // Equipment
    {"equip", "穿戴装备"},
    {"unequip", "卸下装备"},
    {"equip_best", "一键穿戴"},
    {"unequip_all", "一键脱下"},
    {"upgrade", "强化装备"},
    {"reforge_roll", "洗练词条"},
    {"reforge_accept", "替换洗练词条"},
    {"reforge_keep", "保留原词条"},
    {"salvage", "分解装备"},
    {"salvage_batch", "批量分解装备"},
    {"loadout_save", "保存装备方案"},
    {"loadout_apply", "切换装备方案"},
    {"loadout_rename", "重命名方案"},
    // Items and warehouse
    {"item_lock", "锁定物品"},
    {"item_unlock", "解锁物品"},
    {"use", "使用道具"},
    {"open", "打开宝箱"},
    {"store", "存入仓库"},
    {"withdraw", "取出物品"},
    {"store_matching", "存入同类物品"},
    {"withdraw_all", "全部取出"},
    {"expand", "扩充背包"},
    {"recycle", "回收物品"},
    {"craft", "合成物品"},
    {"overflow", "领取保管物品"},
    // Market and shops
    {"list", "上架物品"},
    {"cancel", "下架物品"},
    {"buy", "购买物品"},
    {"shop", "购买物品"},
    {"arena_shop", "竞技商店兑换"},
    {"arena_attempt", "购买挑战次数"},
    // Rewards
    {"quest", "领取任务奖励"},
    {"activity", "领取活动奖励"},
    {"launch_signin", "开服七日签到"},
    {"achievement_claim", "领取成就奖励"},
    {"achievement_claim_all", "领取全部成就奖励"},
    {"title_equip", "佩戴称号"},
    {"title_unequip", "卸下称号"},
    {"breakthrough_gift", "领取突破礼"},
    // Mail
    {"mail_read", "读取邮件"},
    {"mail_claim", "领取附件"},
    {"mail_claim_all", "一键领取附件"},
    {"mail_delete", "删除邮件"},
    {"mail_delete_read", "清理邮件"},
    // Alchemy and foundation stage
    {"furnace_select", "更换丹炉"},
    {"artifact_bind", "认主本命法宝"},
    {"artifact_switch", "更换本命法宝"},
    {"artifact_nurture", "温养法宝"},
    {"artifact_nurture_paid", "灵石温养"},
    {"artifact_refine", "祭炼法宝"},
    {"artifact_engrave", "刻印器纹"},
    {"artifact_engrave_up", "升级器纹"},
    {"artifact_spirit_feed", "喂养器灵"},
    {"artifact_awaken", "法宝觉醒"},
    {"gongfa_study", "参悟功法"},
    {"gongfa_variant", "选择功法变式"},
};

// Uses the same kinds as ACTIONS but covers only some of them. "use" is absent because its text
// depends on the item and the snapshot, which use_success_tip works out.
const QHash<QString, QString> action_feedback::SUCCESS_TIPS{
    {"loadout_save", "装备方案已保存"},
    {"loadout_apply", "已切换装备方案"},
    {"loadout_rename", "方案已重命名"},
    {"arena_shop", "兑换成功"},
    {"arena_attempt", "已购买 1 次排名挑战"},
    {"item_lock", "已锁定：不能出售、分解或使用"},
    {"item_unlock", "已解锁"},
    {"furnace_select", "已更换丹炉"},
    {"artifact_bind", "认主成功，第6技能槽已开启"},
    {"artifact_switch", "已更换本命法宝"},
    {"artifact_nurture", "温养成功，法宝等级提升"},
    {"artifact_nurture_paid", "温养成功，法宝等级提升"},
    {"artifact_refine", "祭炼成功，法宝品阶提升"},
    {"artifact_engrave", "器纹已刻印"},
    {"artifact_engrave_up", "器纹升级成功"},
    {"artifact_spirit_feed", "器灵吸收了星陨铁"},
    {"artifact_awaken", "觉醒成功，法宝星数提升"},
    {"gongfa_study", "参悟成功"},
    {"gongfa_variant", "已切换功法变式"},
    {"breakthrough_gift", "突破礼已收入背包"},
};

// Keyed by the kind of an elixir entry in the snapshot, not by the kind of an intent; _elixir_tip
// says "属性" for one not listed.
const QHash<QString, QString> action_feedback::ELIXIR_EFFECTS{
    {"attack", "攻击与法力"},
    {"defense", "防御与法防"},
    {"cultivation", "打怪修为"},
};

QString action_feedback::action_name(const QString& kind)
{
    return ACTIONS.value(kind, "操作");
}

QString action_feedback::failure(const QJsonObject& intent, const QJsonObject& result)
{
    const QString name = action_name(json::text(intent, "kind"));
    // The code is tested before the message, so a message sent with an unconfirmed code is not
    // shown. Calling such an action failed could lead the player to repeat one that the server had
    // applied.
    if (UNCONFIRMED_CODES.contains(json::text(result, "code"))) {
        return name + "结果尚未确认，正在重试，请勿重复操作";
    }
    const QString message = json::text(result, "message").trimmed();
    return name + "未完成：" + (message.isEmpty() ? QString("请刷新后重试") : message);
}

QString action_feedback::success_warning(const QJsonObject& intent, const QJsonObject& snapshot)
{
    const QString kind = json::text(intent, "kind");
    if (kind != "mail_claim" && kind != "mail_claim_all") {
        return {};
    }
    // A single claim looks only at the mail with the intent's id, while "mail_claim_all" looks at
    // each mail. Items still attached after the claim mean that not everything was taken; a mail
    // that is gone from the snapshot gives no warning.
    const QString claimed = json::text(intent, "id");
    for (const QJsonValue& item : json::array(snapshot, "mail")) {
        const QJsonObject mail = item.toObject();
        if (kind == "mail_claim" && json::text(mail, "id") != claimed) {
            continue;
        }
        if (!json::array(mail, "items").isEmpty()) {
            return "背包空间不足，未领取的附件仍保留在邮件中";
        }
    }
    return {};
}

QString action_feedback::use_success_tip(const QJsonObject& intent, const QJsonObject& snapshot)
{
    if (json::text(intent, "kind") != "use") {
        return {};
    }
    const QString item_id = json::text(intent, "id");
    // The unbound id only chooses the family of item. _elixir_tip gets the id as the intent
    // carried it, because it must equal the "item" of the snapshot's elixir entry exactly.
    const QString base_id = bound_items::unbound(item_id);
    if (base_id == "pill_bianxing") {
        return _transformation_tip(intent, snapshot);
    }
    if (base_id.startsWith("furnace_")) {
        return _furnace_tip(base_id, snapshot);
    }
    return _elixir_tip(item_id, snapshot);
}

QString action_feedback::_transformation_tip(const QJsonObject& intent, const QJsonObject& snapshot)
{
    // The snapshot's appearance wins whenever the key is present, even with an unexpected value,
    // which then leads to the neutral sentence. The intent's target serves only when the key is
    // missing.
    const QString look =
        snapshot.contains("appearance") ? json::text(snapshot, "appearance") : json::text(intent, "target");
    if (look == "female") {
        return "服下变形丹，形象已变为女修";
    }
    if (look == "male") {
        return "服下变形丹，形象已变为男修";
    }
    return "服下变形丹，形象已更换";
}

QString action_feedback::_furnace_tip(const QString& base_id, const QJsonObject& snapshot)
{
    for (const QJsonValue& item : json::array(json::object(snapshot, "alchemy"), "furnaces")) {
        const QJsonObject furnace = item.toObject();
        if (!item.isObject() || json::text(furnace, "id") != base_id) {
            continue;
        }
        const QString place = json::boolean(furnace, "equipped") ? "，已换上" : "，可在炼丹页右下丹炉卡切换";
        return "已收入我的丹炉：" + json::text(furnace, "name", "丹炉") + place;
    }
    // The furnace is not in the snapshot's list, so the text leaves out its name and whether it is
    // equipped.
    return "已收入我的丹炉，可在炼丹页右下丹炉卡切换";
}

QString action_feedback::_elixir_tip(const QString& item_id, const QJsonObject& snapshot)
{
    for (const QJsonValue& item : json::array(snapshot, "elixirs")) {
        const QJsonObject elixir = item.toObject();
        if (!item.isObject() || json::text(elixir, "item") != item_id) {
            continue;
        }
        // "until" is a point in wall time, in seconds since the epoch, so a monotonic reading
        // could not be subtracted from it.
        const double now = MonotonicClock::instance().wall_time().toSecsSinceEpoch();
        // Rounds up and never goes below one: 601 seconds left show as 11 minutes, and 20 seconds
        // or an expired entry as 1.
        const int minutes =
            std::max(1, checked_number::whole<int>(std::ceil((json::number(elixir, "until") - now) / 60.0)));
        // The value is a fraction, and rounding matters: 0.29 times 100 is slightly under 29 in a
        // double and would be cut to 28.
        const int percent = checked_number::whole<int>(std::round(json::number(elixir, "value") * 100.0));
        const QString effect = ELIXIR_EFFECTS.value(json::text(elixir, "kind"), "属性");
        return "已服用" + json::text(elixir, "name", "丹药") + "：" + effect + "+" + QString::number(percent) +
               "%，持续约" + QString::number(minutes) + "分钟";
    }
    // Without a matching elixir entry there is no effect or duration to tell, so no tip is given.
    return {};
}

// Entries merge only when name and suffix both match: 灵石 5 and 灵石 3 become "获得 灵石 ×8", while 灵石 2
// sent to the mailbox keeps its own line. Lines stay in the order in which each pair first
// appeared.
action_feedback::RewardLines action_feedback::reward_lines(const QJsonArray& items, qsizetype max_lines)
{
    struct Line {
        QString name;
        QString suffix;
        qint64 count;
    };
    // Each item is grouped by one hash lookup, so the work grows with the receipt only.
    std::vector<Line> lines;
    QHash<std::pair<QString, QString>, size_t> index_of;
    lines.reserve(size_t(items.size()));
    index_of.reserve(items.size());
    for (const QJsonValue& item : items) {
        const QJsonObject reward = item.toObject();
        // Latin-1 keys look up without making a string per item.
        const QString name = json::to_text(reward.value(QLatin1String("name"))).trimmed();
        const qint64 count = checked_number::whole_of(reward.value(QLatin1String("count")));
        // Entries that are no object, have no name or have no positive count are dropped here, so
        // they do not add to the total either.
        if (!item.isObject() || name.isEmpty() || count <= 0) {
            continue;
        }
        // Both notes can apply, the mailbox one first. The finished suffix is part of the grouping
        // key, so it has to be complete before the lookup.
        QString suffix = reward.value(QLatin1String("destination")) == QLatin1String("mail") ? "（已转入邮箱）" : "";
        const QString reason = json::to_text(reward.value(QLatin1String("drop_reason")));
        if (!reason.isEmpty()) {
            suffix += "（" + reason + "）";
        }
        std::pair<QString, QString> key{name, suffix};
        const auto found = index_of.constFind(key);
        if (found == index_of.cend()) {
            // lines.size() is the position the new line is about to take, so the index entry must
            // be made before push_back.
            index_of.insert(std::move(key), lines.size());
            lines.push_back({name, suffix, count});
        } else {
            Line& same = lines[*found];
            // Counts come from the receipt and may be large; a plain signed addition that
            // overflowed would be undefined behaviour.
            same.count = checked_number::add(same.count, count);
        }
    }
    RewardLines result;
    // The total is taken before the cut, so five groups with max_lines 3 give three lines and a
    // total of 5, from which a caller can tell that two are hidden. A limit of zero or less writes
    // no lines.
    result.total = qsizetype(lines.size());
    for (size_t i = 0; i < lines.size() && qsizetype(i) < max_lines; ++i) {
        result.lines.append("获得 " + lines[i].name + " ×" + QString::number(lines[i].count) + lines[i].suffix);
    }
    return result;
}
