/*
 * Runs the full client update check against a local fixture server, from the release record it
 * fetches to the prompt it shows. A test usually calls serve() to set the reply, make() to build
 * the update object for a platform, and check() to wait for one complete check; it then reads the
 * candidate and the prompt. Platform features have to be set before make(). ClientConfig and
 * PlatformInfo are process-wide, so they are reset both before and after each test and data row.
 */
#include "bootstrap/full_client_update.h"
#include "bootstrap/full_client_prompt.h"
#include "core/client_config.h"
#include "core/json_helpers.h"
#include "platform/platform_info.h"
#include "support/fixture_server.h"
#include "support/page_harness.h"
#include "support/scripted_loading_flow.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/game_main_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const QString HOST = "dl.veltara.test";
const QString SHA = QString(64, 'a');
const QString RELEASE_PATH = "/client-updates/latest/client-release.json";
// The address repeats the host, the base and the hash of the record. A row that changes the base
// or the hash therefore often changes the address too, so that only the rule under test can reject
// it.
const QString ANDROID_URL = "https://" + HOST + "/client-updates/vt-android/" + SHA + ".apk";
const QString WINDOWS_URL = "https://" + HOST + "/client-updates/vt-pc/" + SHA + ".zip";
const QString OFFER_ANDROID = "发现新版本 %1\n请下载完整安装包并覆盖安装\n请勿卸载，账号与角色数据保留";
const QString OFFER_WINDOWS = "发现 PC 新版本 %1\n退出游戏后解压覆盖原文件夹\n请保留 userdata，账号与角色数据保留";

QJsonObject android_record(double code = 120)
{
    return {{"code", code}, {"sha256", SHA}, {"base", "vt-android"}, {"url", ANDROID_URL}, {"version", "1.2.0"}};
}

// Carries no version, so its prompt shows the fallback text 新版本. Callers nest it under the
// "windows" key, whereas the Android record is the top level of the reply.
QJsonObject windows_record()
{
    return {{"code", 120}, {"sha256", SHA}, {"base", "vt-pc"}, {"url", WINDOWS_URL}, {"platform", "Windows"}};
}

// Works on its own copy, so one base record can serve many rows. An undefined value removes the
// key, which gives a record with a missing field rather than a null one.
QJsonObject with(QJsonObject record, const QString& key, const QJsonValue& value)
{
    if (value.isUndefined()) {
        record.remove(key);
    } else {
        record[key] = value;
    }
    return record;
}

}  // namespace

class FullClientUpdateTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FixtureServer> _server;
    std::unique_ptr<PageHarness> _harness;
    std::unique_ptr<ScriptedLoadingFlow> _loading;
    std::unique_ptr<FullClientUpdate> _update;
    QStringList _opened;
    int _open_result = 0;

    // A later call replaces the reply for the same path; put_off_release_stays_silent() moves from
    // code 120 to 119 to 121 this way.
    void serve(const QJsonObject& record, int status = 200)
    {
        _server->route_json("GET", RELEASE_PATH, record, status);
    }

    // The platform is set before the object is constructed, because active_builds() reads
    // timer_active() right after this call. The opener is replaced by a recorder, so no browser
    // starts. It reads _open_result when it is called, so a test may still choose the result after
    // make().
    void make(PlatformInfo::Os os = PlatformInfo::Os::Android)
    {
        PlatformInfo::set_os(os);
        _update = std::make_unique<FullClientUpdate>(_harness->host(), _loading.get());
        _update->set_open_download([this](const QString& url) {
            _opened << url;
            return _open_result;
        });
    }

    // Blocks until the coroutine has finished, so the assertions after it see the outcome of the
    // whole check.
    void check() { QCoro::waitFor(_update->check_update()); }

private Q_SLOTS:
    void init()
    {
        ClientConfig::reset();
        PlatformInfo::reset();
        _server = std::make_unique<FixtureServer>();
        QVERIFY(_server->start());
        // The root is given with a trailing slash, and the request still has to arrive at
        // RELEASE_PATH, which begins with its own.
        ClientConfig::set_value("game/update_base_url", _server->base_url() + "/");
        ClientConfig::set_value("game/download_host", HOST);
        // Codes 119 to 121, used by the tests below, are all newer than this build, so silence
        // about one of them cannot come from the build comparison.
        ClientConfig::set_value("application/config/build", "100");
        _harness = std::make_unique<PageHarness>();
        _loading = std::make_unique<ScriptedLoadingFlow>();
        _opened.clear();
        _open_result = 0;
    }

    void cleanup()
    {
        // The update object goes first because it was given raw pointers to the harness's host and
        // to the loading flow.
        _update.reset();
        _harness.reset();
        _loading.reset();
        _server.reset();
        ClientConfig::reset();
        PlatformInfo::reset();
    }

    // An expected code of 0 means the record is rejected. Most rows start from a valid record and
    // break one rule, measured against build 100.
    void validated_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<qint64>("code");
        const QJsonObject android = android_record();
        QTest::newRow("android release") << android << "Android" << qint64(120);
        QTest::newRow("just above the build") << with(android, "code", 101) << "Android" << qint64(101);
        // The code must be strictly greater than the build: 101 passes and 100 does not.
        QTest::newRow("code of the build") << with(android, "code", 100) << "Android" << qint64(0);
        // The upper bound is inclusive: 2100000000 is accepted and one more is rejected.
        QTest::newRow("highest code") << with(android, "code", 2100000000.0) << "Android" << qint64(2100000000);
        QTest::newRow("code above the highest") << with(android, "code", 2100000001.0) << "Android" << qint64(0);
        // Codes are not coerced: 120.5 is not cut down to 120, and the text "120" is not read as a
        // number.
        QTest::newRow("fractional code") << with(android, "code", 120.5) << "Android" << qint64(0);
        QTest::newRow("code as text") << with(android, "code", "120") << "Android" << qint64(0);
        QTest::newRow("plain http") << with(android, "url", QString(ANDROID_URL).replace("https:", "http:"))
                                    << "Android" << qint64(0);
        QTest::newRow("another host") << with(android, "url", QString(ANDROID_URL).replace(HOST, "evil.test"))
                                      << "Android" << qint64(0);
        QTest::newRow("another base") << with(android, "base", "vt-other") << "Android" << qint64(0);
        // Hash and address are upper-cased together, so they still agree and only the letter case
        // is left to reject.
        QTest::newRow("upper-case hash") << with(with(android, "sha256", SHA.toUpper()), "url",
                                                 QString(ANDROID_URL).replace(SHA, SHA.toUpper()))
                                         << "Android" << qint64(0);
        QTest::newRow("short hash") << with(android, "sha256", SHA.left(63)) << "Android" << qint64(0);
        QTest::newRow("zip on android") << with(android, "url", QString(ANDROID_URL).replace(".apk", ".zip"))
                                        << "Android" << qint64(0);
        QTest::newRow("base with a slash")
            << with(with(android, "base", "a/b"), "url", QString(ANDROID_URL).replace("vt-android", "a/b")) << "Android"
            << qint64(0);
        // The address carries the same 65-character base, so the rejection comes from the length
        // and not from a mismatch.
        QTest::newRow("base of 65") << with(with(android, "base", QString(65, 'b')), "url",
                                            QString(ANDROID_URL).replace("vt-android", QString(65, 'b')))
                                    << "Android" << qint64(0);
        QTest::newRow("windows release") << QJsonObject{{"windows", windows_record()}} << "Windows" << qint64(120);
        // A valid Android record at the top level is no substitute for the missing Windows one.
        QTest::newRow("windows without its record") << android << "Windows" << qint64(0);
        QTest::newRow("windows record without platform")
            << QJsonObject{{"windows", with(windows_record(), "platform", QJsonValue::Undefined)}} << "Windows"
            << qint64(0);
        QTest::newRow("apk on windows") << QJsonObject{{"windows", with(windows_record(), "url",
                                                                        QString(WINDOWS_URL).replace(".zip", ".apk"))}}
                                        << "Windows" << qint64(0);
        // Platforms other than Android and Windows get nothing, even from a record that is valid
        // for Android.
        QTest::newRow("linux") << android << "Linux" << qint64(0);
        QTest::newRow("ios") << android << "iOS" << qint64(0);
    }

    void validated()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, platform);
        QFETCH(qint64, code);
        const QJsonObject result = FullClientUpdate::validated(data, 100, platform);
        QCOMPARE(json::integer(result, "code"), code);
        // A rejected record comes back as an empty object, never as a partly filled one.
        QCOMPARE(result.isEmpty(), code == 0);
        if (code != 0) {
            QCOMPARE(json::text(result, "url"), platform == "Windows" ? WINDOWS_URL : ANDROID_URL);
        }
    }

    void validated_versions()
    {
        // A missing version does not reject the record; the fallback text takes its place.
        QCOMPARE(json::text(FullClientUpdate::validated(with(android_record(), "version", QJsonValue::Undefined), 100),
                            "version"),
                 QString("新版本"));
        // Two characters repeated 20 times make 40, of which the first 32 are kept.
        const QString long_version = QString("版本").repeated(20);
        QCOMPARE(
            json::text(FullClientUpdate::validated(with(android_record(), "version", long_version), 100), "version"),
            long_version.left(32));
        // The reply must be an object: an array is refused even when it holds a valid record.
        QVERIFY(FullClientUpdate::validated(QJsonValue(QJsonArray{android_record()}), 100).isEmpty());
        // Without a configured download host, the record that passed before is refused, since no
        // address can match.
        ClientConfig::set_value("game/download_host", "");
        QVERIFY(FullClientUpdate::validated(android_record(), 100).isEmpty());
    }

    void active_builds_data()
    {
        // The platform travels as an int, so this column needs no metatype declaration for the
        // enum.
        QTest::addColumn<int>("os");
        QTest::addColumn<bool>("windows_client");
        QTest::addColumn<bool>("active");
        QTest::newRow("android") << int(PlatformInfo::Os::Android) << false << true;
        QTest::newRow("windows client") << int(PlatformInfo::Os::Desktop) << true << true;
        QTest::newRow("desktop") << int(PlatformInfo::Os::Desktop) << false << false;
        QTest::newRow("ios") << int(PlatformInfo::Os::Ios) << false << false;
    }

    void active_builds()
    {
        QFETCH(int, os);
        QFETCH(bool, windows_client);
        QFETCH(bool, active);
        PlatformInfo::set_feature("windows_client", windows_client);
        // The inactive rows are served a release as well, so their empty candidate shows that the
        // check itself does nothing there.
        serve(windows_client ? QJsonObject{{"windows", windows_record()}} : android_record());
        make(PlatformInfo::Os(os));
        QCOMPARE(_update->timer_active(), active);
        check();
        QCOMPARE(!_update->candidate().isEmpty(), active);
        QCOMPARE((_update->prompt() != nullptr), active);
        if (active) {
            QCOMPARE(_update->prompt()->message(),
                     (windows_client ? OFFER_WINDOWS : OFFER_ANDROID).arg(windows_client ? "新版本" : "1.2.0"));
            QCOMPARE(GameOverlayStack::of(_harness->host()).layer_of(_update->prompt()),
                     GameMainWindow::FULL_CLIENT_PROMPT_LAYER);
        }
    }

    // A reply that fails in transport or size keeps the known release, while a reply that arrives
    // but holds no valid record clears it. The 500 row carries a valid newer record to show that
    // the status counts before the body.
    void failed_replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("keeps_candidate");
        QTest::newRow("not found") << 404 << QByteArray("{}") << true;
        QTest::newRow("server error") << 500 << json::compact(android_record(121)) << true;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << false;
        QTest::newRow("invalid record") << 200 << json::compact(with(android_record(121), "base", "x")) << false;
        QTest::newRow("over 65536 bytes")
            << 200 << json::compact(with(android_record(121), "pad", QString(70000, 'p'))) << true;
    }

    void failed_replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, keeps_candidate);
        serve(android_record());
        make();
        check();
        // Closes the prompt, since an open one would stop the second check from asking the server.
        // The candidate survives the dismissal, which gives the second reply something to keep or
        // clear.
        _update->dismiss();
        QCOMPARE(json::integer(_update->candidate(), "code"), qint64(120));
        _server->route_body("GET", RELEASE_PATH, body, status);
        check();
        QVERIFY(!_update->checking());
        QCOMPARE(!_update->candidate().isEmpty(), keeps_candidate);
        QVERIFY(_update->prompt() == nullptr);
    }

    void without_update_root_nothing_is_asked()
    {
        ClientConfig::set_value("game/update_base_url", "");
        // The API address points at a working server, so the empty request list shows that it is
        // not used in place of the missing update root.
        ClientConfig::set_value("game/api_base_url", _server->base_url());
        serve(android_record());
        make();
        check();
        QVERIFY(_update->candidate().isEmpty());
        QVERIFY(_server->requests().isEmpty());
        QVERIFY(!_update->checking());
    }

    void put_off_release_stays_silent()
    {
        serve(android_record(120));
        make();
        check();
        QVERIFY(_update->prompt());
        // While the prompt is open a check does not even ask.
        check();
        QCOMPARE(_server->requests_to(RELEASE_PATH).size(), 1);
        _update->prompt()->later_button()->click();
        QVERIFY(_update->prompt() == nullptr);
        QCOMPARE(_update->dismissed_code(), qint64(120));
        check();
        QVERIFY(_update->prompt() == nullptr);
        // Putting off 120 silences lower codes too. Only 121, served next, brings the prompt back.
        serve(android_record(119));
        check();
        QVERIFY(_update->prompt() == nullptr);
        serve(android_record(121));
        check();
        QVERIFY(_update->prompt());
    }

    void no_prompt_while_the_overlay_is_busy()
    {
        serve(android_record());
        make();
        _loading->is_busy = true;
        check();
        // A busy overlay holds back the prompt, not the result: the release is stored without
        // counting as put off, so the next check after the overlay is free offers it.
        QCOMPARE(json::integer(_update->candidate(), "code"), qint64(120));
        QVERIFY(_update->prompt() == nullptr);
        _loading->is_busy = false;
        check();
        QVERIFY(_update->prompt());
    }

    void prompt_answers_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<int>("open_result");
        QTest::addColumn<QString>("message");
        QTest::newRow("android opened") << false << 0 << "已打开下载页\n下载后点击安装包覆盖安装\n请勿卸载旧版";
        QTest::newRow("windows opened") << true << 0
                                        << "已打开下载页\n下载后退出游戏并解压覆盖\n请保留 userdata 文件夹";
        // Any result but 0 stands for a failed open; the prompt then points to copying the
        // address.
        QTest::newRow("no browser") << false << 3 << "无法打开浏览器，请复制下载地址后打开";
    }

    void prompt_answers()
    {
        QFETCH(bool, windows);
        QFETCH(int, open_result);
        QFETCH(QString, message);
        PlatformInfo::set_feature("windows_client", windows);
        serve(windows ? QJsonObject{{"windows", windows_record()}} : android_record());
        make(windows ? PlatformInfo::Os::Desktop : PlatformInfo::Os::Android);
        _open_result = open_result;
        check();
        QVERIFY(_update->prompt());
        _update->prompt()->download_button()->click();
        QCOMPARE(_opened, QStringList{windows ? WINDOWS_URL : ANDROID_URL});
        // Answering does not close the prompt. It stays with a new message, so the copy button can
        // still be used after the download button.
        QCOMPARE(_update->prompt()->message(), message);
        _update->prompt()->copy_button()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), windows ? WINDOWS_URL : ANDROID_URL);
        QCOMPARE(_update->prompt()->message(), QString("下载地址已复制\n请在浏览器打开并下载覆盖安装"));
        // A widget inside a hidden host is never visible, so visibility is only demanded when the
        // host is shown.
        QVERIFY(_update->prompt()->isVisible() || !_harness->host()->isVisible());
    }

    void default_opener_refuses_foreign_addresses()
    {
        make();
        _update->set_open_download(nullptr);
        // This object has no recorder installed, so the built-in opener answers. The addresses
        // fail on the host, on the scheme, and on both; a nonzero result is the refusal.
        FullClientUpdate fresh(_harness->host());
        QVERIFY(fresh.open_download("https://evil.test/client-updates/x/" + SHA + ".apk") != 0);
        QVERIFY(fresh.open_download("http://" + HOST + "/client-updates/x/" + SHA + ".apk") != 0);
        QVERIFY(fresh.open_download("file:///etc/passwd") != 0);
    }

    void prompt_covers_and_fits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("png");
        QTest::newRow("portrait") << PageHarness::PORTRAIT << 400 << "full_client_prompt_portrait.png";
        QTest::newRow("landscape") << PageHarness::LANDSCAPE << 400 << "full_client_prompt_landscape.png";
        // In a window 420 wide the column shrinks to 324, which is 96 less than the window,
        // instead of staying at 400. The card is wider than the column by one CARD_MARGIN on each
        // side.
        QTest::newRow("narrow") << QSize(420, 800) << 324 << "full_client_prompt_narrow.png";
    }

    void prompt_covers_and_fits()
    {
        QFETCH(QSize, size);
        QFETCH(int, column);
        QFETCH(QString, png);
        _harness->resize(size);
        // A button the prompt must cover: it spans x 10 to 130 around the middle height, and the
        // tap below at its center must not reach it.
        auto* behind = new QPushButton("behind", _harness->host());
        behind->setGeometry(10, size.height() / 2 - 20, 120, 40);
        QSignalSpy behind_clicks(behind, &QPushButton::clicked);
        serve(android_record());
        make();
        _harness->show();
        check();
        FullClientPrompt* prompt = _update->prompt();
        QVERIFY(prompt);
        // Lets pending layout events run first; the geometry read before that could still be the
        // old one.
        PageHarness::deliver_posted_events();
        QCOMPARE(prompt->geometry(), QRect(QPoint(0, 0), size));
        QCOMPARE(prompt->card()->width(), column + 2 * FullClientPrompt::CARD_MARGIN);
        QVERIFY(prompt->card()->geometry().contains(prompt->later_button()->mapTo(prompt, QPoint(1, 1))));
        QCOMPARE(prompt->later_button()->height(), FullClientPrompt::BUTTON_HEIGHT);
        QCOMPARE(prompt->later_button()->focusPolicy(), Qt::NoFocus);
        _harness->tap(behind->mapTo(_harness->host(), behind->rect().center()));
        QCOMPARE(behind_clicks.count(), 0);
        QCOMPARE(_harness->save_checked_png(png), QStringList());
    }
};

QTEST_MAIN(FullClientUpdateTest)
#include "full_client_update_test.moc"
