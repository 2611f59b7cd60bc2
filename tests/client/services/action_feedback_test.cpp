/*
 * Pins the texts shown to a player after a game action: action names, failure messages, success
 * tips, mail warnings, item-use tips and reward lines. Most tests are tables of rows that build an
 * intent, a result or a snapshot as JSON and compare one returned string, or a list of them,
 * exactly. The small builders at the top shape those inputs, including ones with keys left out.
 * Two tables also pin the size of the map they look into, so an entry added there has to be
 * counted here. The functions under test are called directly, with no server or session; only the
 * item-use tip needs the clock set first, as it tells the time left.
 */
#include "client/services/action_feedback.h"
#include "support/stepped_clock.h"

#include <QtTest>

namespace {

// The present moment of the item-use rows, in seconds since the epoch. Their end times are written
// relative to it, and use_tip() sets the wall clock to the same value, so the two have to stay in
// step.
const qint64 NOW = 1'800'000'000;

// An empty target leaves the key out altogether instead of storing an empty string, so the rows
// without a target test an intent that has no such key.
QJsonObject use_intent(const QString& id, const QString& target = {})
{
    QJsonObject intent{{"kind", "use"}, {"id", id}};
    if (!target.isEmpty()) {
        intent["target"] = target;
    }
    return intent;
}

QJsonObject elixir(const QString& item, const QJsonValue& name, const QString& kind, double value, double until)
{
    QJsonObject record{{"item", item}, {"kind", kind}, {"value", value}, {"until", until}};
    // An Undefined name gives a record with no "name" key, which is how the nameless row gets its
    // input. A null or an empty string would be a different case.
    if (!name.isUndefined()) {
        record["name"] = name;
    }
    return record;
}

// Name and count are raw JSON values, not a string and a number, so that rows can pass a count as
// text such as "3", zero, a negative or a huge double. The destination and the reason are present
// even when empty.
QJsonObject reward(const QJsonValue& name, const QJsonValue& count, const QString& destination = {},
                   const QString& reason = {})
{
    return QJsonObject{{"name", name}, {"count", count}, {"destination", destination}, {"drop_reason", reason}};
}

}  // namespace

class ActionFeedbackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void action_names_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        // The first 56 rows are the kinds with a name of their own, down to gongfa_variant. The
        // last six, the empty kind among them, are not in the map and fall back to the general
        // word for an operation.
        const QList<std::pair<const char*, const char*>> names{{"equip", "穿戴装备"},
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
                                                               {"list", "上架物品"},
                                                               {"cancel", "下架物品"},
                                                               {"buy", "购买物品"},
                                                               {"shop", "购买物品"},
                                                               {"arena_shop", "竞技商店兑换"},
                                                               {"arena_attempt", "购买挑战次数"},
                                                               {"quest", "领取任务奖励"},
                                                               {"activity", "领取活动奖励"},
                                                               {"launch_signin", "开服七日签到"},
                                                               {"achievement_claim", "领取成就奖励"},
                                                               {"achievement_claim_all", "领取全部成就奖励"},
                                                               {"title_equip", "佩戴称号"},
                                                               {"title_unequip", "卸下称号"},
                                                               {"breakthrough_gift", "领取突破礼"},
                                                               {"mail_read", "读取邮件"},
                                                               {"mail_claim", "领取附件"},
                                                               {"mail_claim_all", "一键领取附件"},
                                                               {"mail_delete", "删除邮件"},
                                                               {"mail_delete_read", "清理邮件"},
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
                                                               {"share_item", "操作"},
                                                               {"refine", "操作"},
                                                               {"reforge_effect", "操作"},
                                                               {"automation", "操作"},
                                                               {"auto_follow", "操作"},
                                                               {"", "操作"}};
        for (const auto& [kind, name] : names) {
            // The row for the empty kind gets a readable tag, as an empty one would leave its
            // result without a name in the test output.
            QTest::newRow(*kind ? kind : "no kind") << QString(kind) << QString::fromUtf8(name);
        }
    }

    void action_names()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        // Compares the size of the whole map, which the rows alone cannot do: a kind added to the
        // map but not to the table would otherwise go unnoticed.
        QCOMPARE(action_feedback::ACTIONS.size(), 56);
        QCOMPARE(action_feedback::action_name(kind), name);
        // The blanks around the message are deliberate: the failure text has to trim them before
        // joining the message to the action name. ITEM_LOCKED stands for a definite refusal, so
        // the message is shown; the codes that leave the outcome open are covered in
        // failure_texts_data().
        const QJsonObject result{{"ok", false}, {"code", "ITEM_LOCKED"}, {"message", "  物品已锁定 "}};
        QCOMPARE(action_feedback::failure(QJsonObject{{"kind", kind}}, result), name + "未完成：物品已锁定");
    }

    void failure_texts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<QString>("text");
        const QString retrying = "结果尚未确认，正在重试，请勿重复操作";
        // With these four codes it is not known whether the server took the action, so the text
        // says that it is being retried and asks the player not to repeat it. The message in the
        // result is dropped: "网络异常" must not appear in the expected text.
        for (const char* code : {"NETWORK_ERROR", "INTERNAL_ERROR", "SERVER_ERROR", "CLIENT_ERROR"}) {
            QTest::newRow(code) << "equip" << QJsonObject{{"code", code}, {"message", "网络异常"}}
                                << "穿戴装备" + retrying;
        }
        // An empty message, one of blanks only and a missing one lead to the same advice to
        // refresh and try again. This row also shows that a kind without a name still gives a
        // whole sentence, built on the general word.
        QTest::newRow("unnamed kind, empty message")
            << "share_item" << QJsonObject{{"code", "BAD"}, {"message", ""}} << "操作未完成：请刷新后重试";
        QTest::newRow("blank message") << "buy" << QJsonObject{{"code", "BAD"}, {"message", "  "}}
                                       << "购买物品未完成：请刷新后重试";
        // A result with no code at all counts as a plain failure, not as an unconfirmed one, so
        // the retry text is not used.
        QTest::newRow("no code, no message") << "list" << QJsonObject() << "上架物品未完成：请刷新后重试";
        QTest::newRow("other code keeps the message")
            << "mail_claim" << QJsonObject{{"code", "MAIL_NOT_FOUND"}, {"message", "邮件不存在"}}
            << "领取附件未完成：邮件不存在";
    }

    void failure_texts()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonObject, result);
        QFETCH(QString, text);
        QCOMPARE(action_feedback::failure(QJsonObject{{"kind", kind}}, result), text);
    }

    void success_tips_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("tip");
        // Twenty kinds have a fixed tip. The last three rows expect an empty one: those kinds are
        // missing from the map, and the lookup has to give an empty string for them and not some
        // general text.
        const QList<std::pair<const char*, const char*>> tips{{"loadout_save", "装备方案已保存"},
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
                                                              {"equip", ""},
                                                              {"use", ""},
                                                              {"mail_claim", ""}};
        for (const auto& [kind, tip] : tips) {
            QTest::newRow(kind) << QString(kind) << QString::fromUtf8(tip);
        }
    }

    void success_tips()
    {
        QFETCH(QString, kind);
        QFETCH(QString, tip);
        // As with the action names, the size check makes a tip added to the map show up here even
        // when no row was written for it.
        QCOMPARE(action_feedback::SUCCESS_TIPS.size(), 20);
        QCOMPARE(action_feedback::SUCCESS_TIPS.value(kind), tip);
    }

    void mail_warning_data()
    {
        QTest::addColumn<QJsonObject>("intent");
        QTest::addColumn<QJsonObject>("snapshot");
        QTest::addColumn<QString>("warning");
        const QString full = "背包空间不足，未领取的附件仍保留在邮件中";
        // Mail 7 has been emptied and mail 8 still holds an attachment. One snapshot serves
        // several rows, so it is the intent that decides whether the warning appears.
        const QJsonObject snapshot{{"mail", QJsonArray{QJsonObject{{"id", 7}, {"items", QJsonArray()}},
                                                       QJsonObject{{"id", 8}, {"items", QJsonArray{"x"}}}}}};
        QTest::newRow("claim all, one left") << QJsonObject{{"kind", "mail_claim_all"}} << snapshot << full;
        // The id is the string "8" here while the snapshot holds the number 8; the two have to
        // match. The next row passes the number 7, so both forms of id are covered.
        QTest::newRow("claim of the mail left") << QJsonObject{{"kind", "mail_claim"}, {"id", "8"}} << snapshot << full;
        QTest::newRow("claim of an emptied mail") << QJsonObject{{"kind", "mail_claim"}, {"id", 7}} << snapshot << "";
        QTest::newRow("other kind") << QJsonObject{{"kind", "mail_delete"}} << snapshot << "";
        // A mail without an "items" key counts as emptied, and an entry that is not an object is
        // passed over. Neither may raise the warning.
        QTest::newRow("claim all, all emptied")
            << QJsonObject{{"kind", "mail_claim_all"}}
            << QJsonObject{{"mail", QJsonArray{QJsonObject{{"id", 1}}, "junk"}}} << "";
        QTest::newRow("no mail section") << QJsonObject{{"kind", "mail_claim_all"}} << QJsonObject() << "";
    }

    void mail_warning()
    {
        QFETCH(QJsonObject, intent);
        QFETCH(QJsonObject, snapshot);
        QFETCH(QString, warning);
        QCOMPARE(action_feedback::success_warning(intent, snapshot), warning);
    }

    void use_tip_data()
    {
        QTest::addColumn<QJsonObject>("intent");
        QTest::addColumn<QJsonObject>("snapshot");
        QTest::addColumn<QString>("tip");
        // Stands for a name that is not there: elixir() leaves the key out when it is given this
        // value.
        const QJsonValue unnamed(QJsonValue::Undefined);
        // The suffix _bound makes no difference to this pill: the bound id gives the same sentence
        // as the plain one in the next row.
        QTest::newRow("bound pill, female") << use_intent("pill_bianxing_bound")
                                            << QJsonObject{{"appearance", "female"}} << "服下变形丹，形象已变为女修";
        QTest::newRow("pill, male") << use_intent("pill_bianxing") << QJsonObject{{"appearance", "male"}}
                                    << "服下变形丹，形象已变为男修";
        // With no appearance in the snapshot, the target of the intent decides the wording.
        QTest::newRow("pill, target when no section")
            << use_intent("pill_bianxing", "female") << QJsonObject() << "服下变形丹，形象已变为女修";
        // The snapshot goes before the target. "fox" is neither of the two known values, so the
        // sentence becomes the general one, although the target alone would have given the female
        // wording.
        QTest::newRow("pill, section wins")
            << use_intent("pill_bianxing", "female") << QJsonObject{{"appearance", "fox"}} << "服下变形丹，形象已更换";
        // The list opens with an entry that is not an object, which the search has to step over.
        // The last furnace has neither name nor "equipped", so it is told with the general word
        // for a furnace and as not worn.
        const QJsonObject furnaces{
            {"alchemy",
             QJsonObject{
                 {"furnaces",
                  QJsonArray{"junk", QJsonObject{{"id", "furnace_jade"}, {"name", "青玉炉"}, {"equipped", true}},
                             QJsonObject{{"id", "furnace_iron"}, {"name", "玄铁炉"}, {"equipped", false}},
                             QJsonObject{{"id", "furnace_clay"}}}}}}};
        // The intent names furnace_jade_bound and the snapshot furnace_jade: for furnaces the
        // suffix is dropped before the search. Elixirs behave differently, as a later row shows.
        QTest::newRow("furnace worn") << use_intent("furnace_jade_bound") << furnaces
                                      << "已收入我的丹炉：青玉炉，已换上";
        QTest::newRow("furnace stored") << use_intent("furnace_iron") << furnaces
                                        << "已收入我的丹炉：玄铁炉，可在炼丹页右下丹炉卡切换";
        QTest::newRow("furnace without name")
            << use_intent("furnace_clay") << furnaces << "已收入我的丹炉：丹炉，可在炼丹页右下丹炉卡切换";
        // A furnace missing from the snapshot still gets a tip, without a name and with the hint
        // on where to switch, since the use itself succeeded.
        QTest::newRow("furnace not in reply")
            << use_intent("furnace_gold") << furnaces << "已收入我的丹炉，可在炼丹页右下丹炉卡切换";
        // Puts junk and a record of another item ahead of the one wanted. A search that took the
        // first entry would tell of the wrong elixir, and one that expected objects only would
        // stumble on the string.
        const auto elixirs = [](const QJsonObject& record) {
            return QJsonObject{{"elixirs", QJsonArray{"junk", elixir("other", "别的", "attack", 0.5, NOW), record}}};
        };
        QTest::newRow("elixir ten minutes")
            << use_intent("pill_attack") << elixirs(elixir("pill_attack", "虎力丹", "attack", 0.15, NOW + 600))
            << "已服用虎力丹：攻击与法力+15%，持续约10分钟";
        // Minutes round up: 601 seconds are 10 minutes and one second, told as 11, while the 600
        // seconds of the row above stay exactly 10.
        QTest::newRow("elixir minutes rounded up")
            << use_intent("pill_guard") << elixirs(elixir("pill_guard", "金刚丹", "defense", 0.2, NOW + 601))
            << "已服用金刚丹：防御与法防+20%，持续约11分钟";
        // The end lies 90 seconds in the past, which would give a negative number of minutes; the
        // tip never goes below one.
        QTest::newRow("elixir ended still one minute")
            << use_intent("pill_exp") << elixirs(elixir("pill_exp", "悟道丹", "cultivation", 1.0, NOW - 90))
            << "已服用悟道丹：打怪修为+100%，持续约1分钟";
        // Three fallbacks in one row: no name gives the general word for a pill, the unknown kind
        // "speed" the general word for an attribute, and 0.055 is 5.5 percent, rounded to 6.
        QTest::newRow("elixir unknown kind, no name")
            << use_intent("pill_x_bound") << elixirs(elixir("pill_x_bound", unnamed, "speed", 0.055, NOW + 60))
            << "已服用丹药：属性+6%，持续约1分钟";
        // Elixirs are compared by the full id, so a record for pill_x does not answer a use of
        // pill_x_bound. Without a match the tip is empty.
        QTest::newRow("elixir matched by the full id")
            << use_intent("pill_x_bound") << elixirs(elixir("pill_x", "无", "attack", 0.1, NOW + 60)) << "";
        // Both numbers are far beyond an int and have to stop at INT_MAX instead of overflowing in
        // the conversion. One arg() call is enough, as it replaces both places marked %1.
        QTest::newRow("elixir far future")
            << use_intent("pill_y") << elixirs(elixir("pill_y", "长生丹", "attack", 1e300, 1e300))
            << QString("已服用长生丹：攻击与法力+%1%，持续约%1分钟").arg(INT_MAX);
        // The pill id and the appearance would give a tip for a use; the kind "open" alone has to
        // suppress it.
        QTest::newRow("not a use") << QJsonObject{{"kind", "open"}, {"id", "pill_bianxing"}}
                                   << QJsonObject{{"appearance", "female"}} << "";
        QTest::newRow("nothing to tell") << use_intent("scroll_town") << QJsonObject() << "";
    }

    void use_tip()
    {
        QFETCH(QJsonObject, intent);
        QFETCH(QJsonObject, snapshot);
        QFETCH(QString, tip);
        // The clock has to be in place before the call and live until after it, because the
        // minutes left are counted from its wall time. With the real time the elixir rows would
        // change from run to run.
        SteppedClock clock;
        clock.set_wall_time(QDateTime::fromSecsSinceEpoch(NOW));
        QCOMPARE(action_feedback::use_success_tip(intent, snapshot), tip);
    }

    // Pins the three effect names by themselves, as the rows of use_tip() see them only inside
    // whole sentences.
    void elixir_effects()
    {
        QCOMPARE(action_feedback::ELIXIR_EFFECTS.size(), 3);
        QCOMPARE(action_feedback::ELIXIR_EFFECTS.value("attack"), QString("攻击与法力"));
        QCOMPARE(action_feedback::ELIXIR_EFFECTS.value("defense"), QString("防御与法防"));
        QCOMPARE(action_feedback::ELIXIR_EFFECTS.value("cultivation"), QString("打怪修为"));
    }

    void reward_lines_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<QStringList>("lines");
        // The name is trimmed before grouping and a count given as text is read as a number: 2 and
        // "3" become one line of 5.
        QTest::newRow("same name summed")
            << QJsonArray{reward("灵石", 2), reward(" 灵石 ", "3")} << QStringList{"获得 灵石 ×5"};
        // The destination is part of what makes a group. The two entries without one add up to 6,
        // while the one sent to the mail keeps its own line and its note.
        QTest::newRow("mail kept apart") << QJsonArray{reward("灵石", 2), reward("灵石", 1, "mail"), reward("灵石", 4)}
                                         << QStringList({"获得 灵石 ×6", "获得 灵石 ×1（已转入邮箱）"});
        // The reason comes last, after the note on the mail when there is one, and it separates
        // groups too: the same name gives two lines here.
        QTest::newRow("drop reason suffix")
            << QJsonArray{reward("玄铁", 1, "mail", "背包已满"), reward("玄铁", 2, "", "首通")}
            << QStringList({"获得 玄铁 ×1（已转入邮箱）（背包已满）", "获得 玄铁 ×2（首通）"});
        // Zero and negative counts, a blank name, a bare string and a null are all dropped without
        // leaving a line; only the last entry remains.
        QTest::newRow("skipped entries") << QJsonArray{reward("空", 0), reward("负", -1), reward("  ", 3),
                                                       "灵石",          QJsonValue(),     reward("丹", 1)}
                                         << QStringList{"获得 丹 ×1"};
        // Lines follow the first time a name is seen, not its spelling or its count. The later
        // repeat raises the first line to 2 without moving it.
        QTest::newRow("first appearance order") << QJsonArray{reward("乙", 1), reward("甲", 1), reward("乙", 1)}
                                                << QStringList({"获得 乙 ×2", "获得 甲 ×1"});
        // The sum would be 1.8e19, above the largest qint64 of about 9.22e18. It has to stay at
        // that limit, where plain addition would overflow.
        QTest::newRow("huge counts do not wrap")
            << QJsonArray{reward("灵石", 9e18), reward("灵石", 9e18)}
            << QStringList{"获得 灵石 ×" + QString::number(std::numeric_limits<qint64>::max())};
        QTest::newRow("empty") << QJsonArray() << QStringList();
    }

    void reward_lines()
    {
        QFETCH(QJsonArray, items);
        QFETCH(QStringList, lines);
        const action_feedback::RewardLines rewards = action_feedback::reward_lines(items);
        QCOMPARE(rewards.lines, lines);
        // Called without a limit, the function returns all its lines, so the total has to equal
        // their number. The last test covers the case where they differ.
        QCOMPARE(rewards.total, lines.size());
    }

    // A receipt may list tens of thousands of items. Each one is grouped by one hash lookup
    // and only the lines shown are written, so the work grows with the receipt: the former
    // pairwise search made this list about 1.3e10 name comparisons and ran past the
    // test's time-out.
    void many_distinct_rewards_group_in_one_pass()
    {
        constexpr int DISTINCT = 80000;
        QJsonArray items;
        // The rounds add 1, 2 and 3 to the same names, hence the 6 in the lines below. A name
        // comes back only after 80000 others, so comparing with the previous entry alone would not
        // group them.
        for (int round = 1; round <= 3; ++round) {
            for (int i = 0; i < DISTINCT; ++i) {
                items.append(reward(QString("材料%1").arg(i), round));
            }
        }
        const action_feedback::RewardLines all = action_feedback::reward_lines(items);
        QCOMPARE(all.total, DISTINCT);
        QCOMPARE(all.lines.size(), DISTINCT);
        QCOMPARE(all.lines.first(), QString("获得 材料0 ×6"));
        // The first, middle and last lines are enough to show that the order held, without 80000
        // comparisons in the test itself.
        QCOMPARE(all.lines.at(DISTINCT / 2), QString("获得 材料%1 ×6").arg(DISTINCT / 2));
        QCOMPARE(all.lines.last(), QString("获得 材料%1 ×6").arg(DISTINCT - 1));
        // The limit cuts the lines, not the total: three are written, and the number of groups
        // still tells how many were left out.
        const action_feedback::RewardLines shown = action_feedback::reward_lines(items, 3);
        QCOMPARE(shown.total, DISTINCT);
        QCOMPARE(shown.lines, all.lines.mid(0, 3));
    }
};

QTEST_GUILESS_MAIN(ActionFeedbackTest)
#include "action_feedback_test.moc"
