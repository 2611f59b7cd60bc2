/*
 * Builds test loads as plain JSON from fixed numbers and the fixture, with no clock and no random
 * values, so the same input gives the same output. game() multiplies the fixture's gear into one
 * bag, which then also fills the warehouse and supplies the mail's attachments. section_hashes()
 * works on any such game object, also on one changed afterwards.
 */
#include "diagnostics/stress_snapshot.h"

#include "core/json_helpers.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace {

QJsonArray mails(const QJsonArray& attachments)
{
    const QJsonObject loaded{{"id", stress_snapshot::MAIL_ID},
                             {"title", "离线收益测试"},
                             {"sender", "系统"},
                             {"body", "隔离附件测试，不会发放资产。"},
                             {"created", 0},
                             {"read", true},
                             {"items", attachments}};
    const QJsonObject unread{{"id", "unread"}, {"title", "未读测试"}, {"sender", "系统"},     {"body", "无附件"},
                             {"created", 1},   {"read", false},       {"items", QJsonArray()}};
    return {loaded, unread};
}

}  // namespace

QString stress_snapshot::copy_id(int index)
{
    return QStringLiteral("stress_%1").arg(index);
}

QJsonObject stress_snapshot::game(const QJsonObject& fixture_game)
{
    const QJsonArray items = json::array(fixture_game, "items");
    QJsonArray gear;
    QJsonArray others;
    // Splits the bag so that only equipment is multiplied; the other items follow once each,
    // behind the copies.
    for (const QJsonValue& item : items) {
        (item.toObject().value("kind") == QLatin1String("equipment") ? gear : others).append(item);
    }
    QJsonArray bag;
    // The copies go round the fixture's gear: with three pieces, copy 4 is made from piece 1 and
    // becomes "stress_4". Without any gear the loop is skipped, which also keeps the remainder
    // from dividing by zero.
    for (int i = 0; !gear.isEmpty() && i < GEAR_COPIES; ++i) {
        QJsonObject copy = gear.at(i % gear.size()).toObject();
        copy.insert("id", copy_id(i));
        copy.insert("equipped", false);
        bag.append(copy);
    }
    for (const QJsonValue& item : std::as_const(others)) bag.append(item);
    QJsonArray attachments;
    // Wraps round in the same way: with 507 items in the bag, attachment 507 is item 0 again, with
    // the same id.
    for (int i = 0; !bag.isEmpty() && i < ATTACHMENTS; ++i) attachments.append(bag.at(i % bag.size()));
    QJsonObject game = fixture_game;
    game.insert("listings", QJsonArray());
    game.insert("trades", QJsonArray());
    game.insert("items", bag);
    game.insert("warehouse", bag);
    game.insert("capacity", BAG_CAPACITY);
    game.insert("warehouse_capacity", WAREHOUSE_CAPACITY);
    game.insert("mail", mails(attachments));
    return game;
}

QJsonObject stress_snapshot::section_hashes(const QJsonObject& game)
{
    QJsonObject hashes;
    for (auto it = game.constBegin(); it != game.constEnd(); ++it) {
        // Each value is hashed by itself, so a change in one section leaves the other hashes as
        // they were.
        const QByteArray text = json::compact(it.value());
        hashes.insert(it.key(),
                      QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
    }
    return hashes;
}

QJsonObject stress_snapshot::leaderboard(const QString& category, int page)
{
    QJsonArray rows;
    for (int i = 0; i < LEADERBOARD_ROWS; ++i) {
        rows.append(QJsonObject{{"id", QStringLiteral("test_%1").arg(i)},
                                {"name", QStringLiteral("测试修士%1").arg(i)},
                                {"rank", page * LEADERBOARD_ROWS + i + 1},
                                {"realm", "练气二层"},
                                {"value", 500 - i},
                                {"profession", "talisman"},
                                {"appearance_id", "female"}});
    }
    const QJsonObject data{{"category", category},
                           {"page", page},
                           {"total", LEADERBOARD_TOTAL},
                           {"rows", rows},
                           {"categories", QJsonArray()}};
    return {{"ok", true}, {"data", data}};
}
