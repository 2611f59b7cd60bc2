/*
 * Runs update_notices against a local fixture server and a temporary user directory. Bodies go in
 * either straight through accept() or over HTTP through fetch(); the tests then read back
 * entries(), failed(), loading() and the changed signal. The seen mark travels through a file in
 * the user directory, so separate objects share it. A route has to be served before the fetch that
 * is to hit it, and make() needs the clock that init() creates.
 */
#include "features/notices/update_notices.h"
#include "core/client_config.h"
#include "core/config_file.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/user_data.h"
#include "support/fixture_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Used both to register the route and to count the requests that reached it.
const QString NOTICES_PATH = "/client-updates/latest/notices.json";

// The id is a raw JSON value so that rows can pass numbers or null as well as text.
QJsonObject notice(const QJsonValue& id, const QString& title = "公告")
{
    return {{"id", id}, {"title", title}};
}

// Ids run upwards from first: valid_notices(3, 0) gives n0, n1, n2, with n0 in the first, newest
// place.
QJsonArray valid_notices(int count, int first = 1)
{
    QJsonArray list;
    for (int i = first; i < first + count; ++i) {
        list.append(notice("n" + QString::number(i)));
    }
    return list;
}

QJsonObject record(const QJsonArray& list)
{
    return {{"notices", list}};
}

// Keeps the list's order, so comparing the result checks the order as well as the content.
QStringList ids(const QJsonArray& entries)
{
    QStringList result;
    for (const QJsonValue& entry : entries) {
        result << json::text(entry.toObject(), "id");
    }
    return result;
}

}  // namespace

// QtTest calls init() and cleanup() around each test and each data row, so no row sees the seen
// file or config of another.
class UpdateNoticesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _user;
    std::unique_ptr<FixtureServer> _server;
    std::unique_ptr<FrameClock> _clock;

    // The object gets a bare pointer to the clock. Tests hold it in a local variable, which is
    // gone before cleanup() drops the clock.
    std::unique_ptr<update_notices> make() { return std::make_unique<update_notices>(nullptr, _clock.get()); }
    void serve(const QJsonObject& body, int status = 200) { _server->route_json("GET", NOTICES_PATH, body, status); }

private Q_SLOTS:
    void init()
    {
        _user = std::make_unique<QTemporaryDir>();
        UserData::set_dir(_user->path());
        ClientConfig::reset();
        _server = std::make_unique<FixtureServer>();
        QVERIFY(_server->start());
        // The base ends in a slash and NOTICES_PATH begins with one, so joining them has to leave
        // a single slash.
        ClientConfig::set_value("game/update_base_url", _server->base_url() + "/");
        _clock = std::make_unique<FrameClock>();
    }

    // Goes backwards through init(): the temporary directory, which is deleted with its object, is
    // the last to go.
    void cleanup()
    {
        _clock.reset();
        _server.reset();
        ClientConfig::reset();
        _user.reset();
    }

    // Rows expecting "old" are refused bodies: accept() in the test first stores that entry, and a
    // refusal must leave it in place.
    void accept_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("failed");
        QStringList first_30;
        for (int i = 1; i <= 30; ++i) {
            first_30 << "n" + QString::number(i);
        }
        QTest::newRow("31 entries") << QJsonValue(record(valid_notices(31))) << first_30 << false;
        // Six entries without a usable id come before 31 good ones. If the limit of 30 counted raw
        // entries, only n1 to n24 would be left; it counts kept ones, so n1 to n30 remain.
        QJsonArray skipped{QJsonValue("text"),
                           QJsonValue(7),
                           notice(""),
                           QJsonObject{{"title", "no id"}},
                           notice(QJsonValue::Null),
                           QJsonArray{notice("inner")}};
        for (const QJsonValue& entry : valid_notices(31)) {
            skipped.append(entry);
        }
        QTest::newRow("skipped entries use no place") << QJsonValue(record(skipped)) << first_30 << false;
        QTest::newRow("numeric ids as text")
            << QJsonValue(record({notice(42), notice(7.0)})) << QStringList{"42", "7"} << false;
        QTest::newRow("long id cut") << QJsonValue(record({notice(QString(70, 'x'))})) << QStringList{QString(64, 'x')}
                                     << false;
        // A proper list with nothing usable in it is still a success: it replaces "old" with an
        // empty list and does not set failed().
        QTest::newRow("every entry skipped") << QJsonValue(record({notice("")})) << QStringList{} << false;
        QTest::newRow("notices not a list")
            << QJsonValue(QJsonObject{{"notices", notice("n1")}}) << QStringList{"old"} << true;
        QTest::newRow("notices missing") << QJsonValue(QJsonObject{}) << QStringList{"old"} << true;
        QTest::newRow("not an object") << QJsonValue(QJsonArray{notice("n1")}) << QStringList{"old"} << true;
    }

    void accept()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QStringList, expected);
        QFETCH(bool, failed);
        auto notices = make();
        // Without this first entry, a refused body could not be told from one that emptied the
        // list.
        notices->accept(record({notice("old")}));
        notices->accept(data);
        QCOMPARE(ids(notices->entries()), expected);
        QCOMPARE(notices->failed(), failed);
    }

    // Text is cut to a length per field: date 32, title 80, server 2000, each item 200. Numbers
    // turn into text, and unknown keys such as "extra" go.
    void accept_cleans_each_entry()
    {
        QJsonArray items{"  ", "a", "", QString(250, 'i'), 5};
        for (int i = 0; i < 12; ++i) {
            items.append("line " + QString::number(i));
        }
        const QJsonObject raw{{"id", "n1"},        {"date", QString(40, 'd')},     {"title", QString(100, 't')},
                              {"items", items},    {"server", QString(2100, 's')}, {"resource", 12},
                              {"extra", "dropped"}};
        auto notices = make();
        notices->accept(record({raw, QJsonObject{{"id", "n2"}, {"items", "not a list"}}}));
        const QJsonObject entry = notices->entries().first().toObject();
        QCOMPARE(entry.keys(), (QStringList{"date", "id", "items", "resource", "server", "title"}));
        QCOMPARE(json::text(entry, "date"), QString(32, 'd'));
        QCOMPARE(json::text(entry, "title"), QString(80, 't'));
        QCOMPARE(json::text(entry, "server"), QString(2000, 's'));
        QCOMPARE(json::text(entry, "resource"), QString("12"));
        const QJsonArray kept = json::array(entry, "items");
        QCOMPARE(kept.size(), 12);
        QCOMPARE(kept.at(0).toString(), QString("a"));
        QCOMPARE(kept.at(1).toString(), QString(200, 'i'));
        QCOMPARE(kept.at(2).toString(), QString("5"));
        QCOMPARE(kept.at(11).toString(), QString("line 8"));
        // An "items" value of the wrong type costs only that field; the notice itself stays.
        QCOMPARE(json::array(notices->entries().at(1).toObject(), "items"), QJsonArray());
        QCOMPARE(json::text(notices->entries().at(1).toObject(), "date"), QString());
    }

    void fetches_at_the_end_of_the_first_frame()
    {
        serve(record(valid_notices(2)));
        auto notices = make();
        QSignalSpy changed(notices.get(), &update_notices::changed);
        QVERIFY(!notices->loading());
        // Building the object sends nothing; the end of this frame starts the fetch.
        _clock->step(0.016);
        QVERIFY(notices->loading());
        // A fetch asked for during another returns at once.
        QCoro::waitFor(notices->fetch());
        // wait() needs a signal that is still to come, so it would time out if the second fetch()
        // had run the first one to its end.
        QVERIFY(changed.wait());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(_server->requests_to(NOTICES_PATH).size(), 1);
        QCOMPARE(ids(notices->entries()), (QStringList{"n1", "n2"}));
        QVERIFY(!notices->failed());
        QVERIFY(!notices->loading());
    }

    void failed_fetch_keeps_entries_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body is a valid list with n5, so only the status can be the reason for refusing it.
        QTest::newRow("server error") << 500 << json::compact(record(valid_notices(1, 5)));
        QTest::newRow("not found") << 404 << QByteArray();
        QTest::newRow("not json") << 200 << QByteArray("<html>");
        QTest::newRow("notices not a list") << 200 << QByteArray("{\"notices\":{}}");
        // The "server" text alone has 262144 characters; the JSON around it takes the body over
        // the limit.
        QTest::newRow("over 262144 bytes")
            << 200 << json::compact(record({QJsonObject{{"id", "big"}, {"server", QString(262144, 'x')}}}));
    }

    void failed_fetch_keeps_entries()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        auto notices = make();
        serve(record(valid_notices(2)));
        QCoro::waitFor(notices->fetch());
        QCOMPARE(notices->entries().size(), 2);
        _server->route_body("GET", NOTICES_PATH, body, status);
        // Created after the good fetch, so it counts only the failing one. A failure also emits
        // changed, once.
        QSignalSpy changed(notices.get(), &update_notices::changed);
        QCoro::waitFor(notices->fetch());
        QCOMPARE(changed.count(), 1);
        QVERIFY(notices->failed());
        QCOMPARE(ids(notices->entries()), (QStringList{"n1", "n2"}));
    }

    void url_falls_back_to_the_api_base()
    {
        ClientConfig::set_value("game/update_base_url", "");
        ClientConfig::set_value("game/api_base_url", "https://api.veltara.test/");
        // The trailing slash of the base is not doubled in the result.
        QCOMPARE(update_notices::url(), QString("https://api.veltara.test/client-updates/latest/notices.json"));
    }

    // Unread means that the first entry's id differs from the stored one. An empty list has no
    // latest id and is not unread.
    void unread_until_marked_seen()
    {
        auto notices = make();
        QVERIFY(!notices->unread());
        QCOMPARE(notices->latest_id(), QString());
        notices->accept(record(valid_notices(2)));
        QCOMPARE(notices->latest_id(), QString("n1"));
        QVERIFY(notices->unread());
        QSignalSpy changed(notices.get(), &update_notices::changed);
        notices->mark_seen();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!notices->unread());
        ConfigFile file;
        QVERIFY(file.load(update_notices::seen_file()));
        QCOMPARE(file.value("notices", "seen").toString(), QString("n1"));
        // Marking the same id again changes nothing, so no second signal follows.
        notices->mark_seen();
        QCOMPARE(changed.count(), 1);
        // A change of an older notice does not make the list unread; a new newest one does.
        notices->accept(record({notice("n1"), notice("n2", "改过的标题")}));
        QVERIFY(!notices->unread());
        // n0 now stands first. The list is unread although the seen n1 is still in it.
        notices->accept(record(valid_notices(3, 0)));
        QVERIFY(notices->unread());
    }

    // mark_seen() must rewrite the file with its other sections intact. The id 42 is stored as
    // text, and a second object that receives 42.0 has to match it.
    void seen_file_keeps_other_content_and_numeric_ids()
    {
        ConfigFile other;
        other.set_value("other", "kept", 3);
        QVERIFY(other.save(update_notices::seen_file()));
        auto notices = make();
        notices->accept(record({notice(42)}));
        notices->mark_seen();
        ConfigFile file;
        QVERIFY(file.load(update_notices::seen_file()));
        QCOMPARE(file.value("other", "kept").toInt(), 3);
        QCOMPARE(update_notices::seen_id(), QString("42"));
        auto again = make();
        again->accept(record({notice(42.0)}));
        QVERIFY(!again->unread());
        QVERIFY(!QFile::exists(update_notices::seen_file() + ".tmp"));
    }

    void unreadable_seen_file()
    {
        // A directory at the file's path makes both reading and writing fail.
        QVERIFY(QDir().mkpath(update_notices::seen_file()));
        auto notices = make();
        notices->accept(record(valid_notices(1)));
        QCOMPARE(update_notices::seen_id(), QString());
        QVERIFY(notices->unread());
        QSignalSpy changed(notices.get(), &update_notices::changed);
        notices->mark_seen();
        // Nothing was stored, so nothing is announced: a panel would otherwise render forever.
        QCOMPARE(changed.count(), 0);
        QVERIFY(notices->unread());
    }

    void seen_file_that_is_no_text_is_set_aside()
    {
        // The length is given because the text starts with zero bytes, where a plain C string
        // would end: 3 bytes plus the 9 of "[notices]" make 12.
        const QByteArray damaged("\0\0\xff[notices]", 12);
        QFile file(update_notices::seen_file());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();
        auto notices = make();
        notices->accept(record(valid_notices(1)));
        QVERIFY(notices->unread());
        notices->mark_seen();
        QVERIFY(!notices->unread());
        QFile aside(update_notices::seen_file() + ".unreadable");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        // The old bytes survive unchanged under the new name, while the mark could still be stored
        // at the usual path.
        QCOMPARE(aside.readAll(), damaged);
    }

    // The quote never closes, so the value does not count although n1 can be read in it: the list
    // is unread, and marking it works as with an empty file.
    void broken_seen_file_counts_as_empty()
    {
        QFile file(update_notices::seen_file());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[notices]\nseen=\"n1");
        file.close();
        auto notices = make();
        notices->accept(record(valid_notices(1)));
        QVERIFY(notices->unread());
        notices->mark_seen();
        QVERIFY(!notices->unread());
    }
};

// The Q_OBJECT class is defined in this source file, so moc's output has to be included after it,
// or its meta-object code is not linked.
QTEST_MAIN(UpdateNoticesTest)
#include "update_notices_test.moc"
