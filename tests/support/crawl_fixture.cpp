/*
 * Builds fixed JSON records and hands them to the game, mail, sect, HTTP and world parts of a
 * PlayThrough. The builders keep no state: two of them start from another fixture's object and
 * change a copy, the rest write their rows out in full. serve() places everything that is held
 * ready for the client, while greet() pushes the party as a world message, so it has to run again
 * after each entry. The leaderboard route and the player's own party row are both built from the
 * id of play.character, so that character must be set before either call.
 */
#include "support/crawl_fixture.h"

#include "core/client_config.h"
#include "core/json_helpers.h"
#include "support/fixture_mail.h"
#include "support/fixture_sect.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/play_through.h"
#include "support/player_fixture.h"

namespace {

// A fixed moment in Unix seconds. The times in this file are this value or an offset back from it,
// so the records keep the same order and spacing on every run.
constexpr qint64 NOW = 1790000000;

// The count is fixed at 1 here; a caller that needs an amount puts it beside the item, as
// listing() does with its own count of 2.
QJsonObject goods(const QString& id, const QString& name, int category = 1)
{
    return {{"id", id}, {"name", name}, {"kind", "material"}, {"category", category}, {"rank", 2}, {"count", 1}};
}

// The item id is derived from the listing id, so "l1" holds "item-l1" and the two cannot be
// mistaken for each other. The own flag also picks the seller's name, which keeps the player's
// listing and its seller in agreement.
QJsonObject listing(const QString& id, const QString& name, qint64 price, bool own)
{
    return {{"id", id},           {"item", goods("item-" + id, name)},  {"count", 2}, {"price", price}, {"own", own},
            {"status", "出售中"}, {"seller", own ? "青云子" : "白衣客"}};
}

QJsonObject member(const QString& id, const QString& name, int role, bool online)
{
    return {{"id", id}, {"name", name}, {"role", role}, {"online", online}, {"total", 30}, {"realm", "筑基"}};
}

}  // namespace

// Marks at most the first two titles as owned and wears the first, so the list has both a worn
// title and one that can still be chosen.
QJsonObject CrawlFixture::achievements()
{
    QJsonObject section = PlayerFixture::game().value("achievements").toObject();
    QJsonArray titles = section.value("titles").toArray();
    for (int index = 0; index < titles.size() && index < 2; ++index) {
        // toObject() gives a copy, so the changed title must go back through replace(); without it
        // the array would keep the old entry.
        QJsonObject title = titles.at(index).toObject();
        title.insert("owned", true);
        title.insert("equipped", index == 0);
        titles.replace(index, title);
    }
    section.insert("titles", titles);
    // Read from the same array the loop changed, so it names the title whose equipped flag is
    // true. With no titles, at(0) is undefined and inserting that removes the key instead of
    // failing.
    section.insert("equipped_title", titles.at(0).toObject().value("id"));
    return section;
}

// Three listings of others and one of the player's, so both values of own occur.
QJsonArray CrawlFixture::listings()
{
    return {listing("l1", "灵草", 30, false), listing("l2", "玄铁", 45, false), listing("l3", "朱果", 80, false),
            listing("m1", "灵芝", 60, true)};
}

// Newest first: the times are NOW, an hour before and a day before. The attachments run from two
// kinds to one to none, so a mail without any is covered too.
QJsonArray CrawlFixture::mail()
{
    return {
        FixtureMail::mail(
            "m-3", "宗门赏赐",
            {QJsonObject{{"id", "pill_huiqi"}, {"count", 3}}, QJsonObject{{"id", "coin"}, {"count", 500}}}, false, NOW),
        FixtureMail::mail("m-2", "活动奖励", {QJsonObject{{"id", "pill_huiqi"}, {"count", 1}}}, false, NOW - 3600),
        FixtureMail::mail("m-1", "系统通知", {}, true, NOW - 86400)};
}

QJsonObject CrawlFixture::sect()
{
    QJsonObject view = FixtureSect::member_view();
    // Another copy: the notice and the experience figures reach the view only through the insert
    // of "sect" below.
    QJsonObject sect = view.value("sect").toObject();
    sect.insert("notice", "同心协力，共证大道。");
    sect.insert("exp", 50);
    sect.insert("next_exp", 200);
    view.insert("sect", sect);
    // Three different roles, and one member offline, so rows of each sort are present.
    view.insert("members", QJsonArray{member("m1", "云中子", 3, true), member("m2", "白衣客", 1, true),
                                      member("m3", "青衫客", 0, false)});
    // Oldest first, two hours and then one hour before NOW, the opposite order to mail().
    view.insert("logs", QJsonArray{QJsonObject{{"time", NOW - 7200}, {"text", "云中子升级了大殿"}},
                                   QJsonObject{{"time", NOW - 3600}, {"text", "白衣客加入宗门"}}});
    view.insert(
        "shop",
        QJsonArray{QJsonObject{
            {"id", "o1"}, {"item_id", "pill_huiqi"}, {"name", "回气丹"}, {"count", 5}, {"price", 120}, {"limit", 0}}});
    view.insert("tasks",
                QJsonArray{QJsonObject{{"id", "t1"}, {"name", "炼丹委托"}, {"contribution", 30}, {"spirit", 5}}});
    return view;
}

// The two entries differ in form on purpose of coverage: one has a list under "items", the other a
// single text under "server".
QJsonObject CrawlFixture::notices()
{
    return {{"notices", QJsonArray{QJsonObject{{"id", "2026-12-30"},
                                               {"date", "2026-12-30"},
                                               {"title", "冬至版本更新"},
                                               {"items", QJsonArray{"新增宗门秘境「寒潭」", "修复丹炉卡住的问题"}}},
                                   QJsonObject{{"id", "2026-12-20"},
                                               {"date", "2026-12-20"},
                                               {"title", "服务器维护"},
                                               {"server", "调整了竞技场匹配规则。"}}}}};
}

QJsonObject CrawlFixture::leaderboard()
{
    QJsonArray rows;
    const QStringList names{"云中子", "白衣客", "青衫客", "紫霞仙子", "赤松子"};
    for (int index = 0; index < names.size(); ++index) {
        // Rank and id count from 1 while the index counts from 0, and the value falls by 1000 a
        // row: index 4 gives "c5", rank 5 and 95999. The rows are therefore already in rank order.
        rows.append(QJsonObject{{"id", QStringLiteral("c%1").arg(index + 1)},
                                {"rank", index + 1},
                                {"name", names[index]},
                                {"realm", "筑基"},
                                {"value", 99999 - index * 1000}});
    }
    return {{"category", "power"}, {"page", 0}, {"pages", 1}, {"rows", rows}};
}

QJsonArray CrawlFixture::party(const QString& own_id)
{
    const auto record = [](const QString& id, const QString& name, bool leader) {
        return QJsonObject{{"id", id},      {"name", name},   {"realm", "练气"}, {"hp", 100},
                           {"max_hp", 100}, {"online", true}, {"leader", leader}};
    };
    // The player is the second record and not the leader; the caller's id is what ties that record
    // to the character.
    return {record("c1", "云中子", true), record(own_id, "青云子", false)};
}

void CrawlFixture::serve(PlayThrough& play)
{
    QJsonArray warehouse;
    warehouse.append(goods("wh-1", "灵草"));
    warehouse.append(goods("wh-2", "玄铁"));
    play.set_game({{"achievements", achievements()},
                   {"listings", listings()},
                   {"market_count", 3},
                   {"trades", QJsonArray{QJsonObject{
                                  {"sold", true}, {"item", "灵草"}, {"count", 2}, {"price", 30}, {"time", NOW - 600}}}},
                   {"warehouse", warehouse}});
    play.mail->set_mail(mail());
    play.sect->set_view(sect());
    const QString id = json::text(play.character, "id");
    // The id is part of the path, so the route answers for this character only. The body is
    // wrapped in "ok" and "data", unlike the notices below, which are served bare.
    play.server->route_json("GET", "/api/v1/characters/" + id + "/leaderboards",
                            {{"ok", true}, {"data", leaderboard()}});
    // The update notices come from the update origin, here the same fixture server.
    ClientConfig::set_value("game/update_base_url", play.server->base_url());
    play.server->route_json("GET", "/client-updates/latest/notices.json", notices());
}

void CrawlFixture::greet(PlayThrough& play)
{
    const QString own = json::text(play.character, "id");
    // Stepping after the push gives the client a chance to take the message in before the caller
    // goes on.
    play.world->push_social({{"party", party(own)}, {"recruiting", false}});
    play.step(4);
}
