/*
 * Checks the whole life of a resource patch: a signed manifest is checked, its pack is downloaded
 * into one of two slots, the next start mounts it on trial, and a healthy mark makes it permanent.
 * A start that finds an unfinished trial or a damaged pack falls back to the previous slot or the
 * installed resources. What carries over between starts is the state file plus a pack and its
 * envelope per slot, so the tests imitate restarts by destroying one client and building another
 * over the same temporary folder. A fixture server plays the update origin.
 */
#include "client/patch/patch_client.h"
#include "core/client_config.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "core/user_data.h"
#include "platform/platform_info.h"
#include "support/fixture_server.h"
#include "support/raw_reply_server.h"
#include "support/test_pack.h"
#include "support/update_origin.h"
#include "support/update_signer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString BASE = PatchClient::BASE;
// The client reports its outcome as status text, so these strings are compared whole; a changed
// wording in the client has to be changed here too.
const QString MOUNTED_3 = "已加载资源版本 3";
const QString ROLLED_BACK = "上次补丁启动未完成，已回退";
const QString SAVED = "更新已校验保存，关闭后重新打开游戏生效";
const QString DOWNLOAD_FAILED = "下载或保存失败，原版本已保留，可重试";
const QString FAILED_REVISION = "该补丁已回退，等待修复版本";
const QString STALE = "更新清单已过期，原版本已保留";
const QString REFUSED = "更新签名或版本校验失败，原版本已保留";
const QString CHECK_FAILED = "更新检查失败，可继续游戏或稍后重试";

// A file that is missing or cannot be opened reads as empty bytes, so comparing with non-empty
// bytes also proves that the file exists.
QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the missing folders first, because QFile does not. A short write counts as failure.
bool write_file(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString found_text(qint64 revision, const QByteArray& pack, const QString& notes)
{
    // The size is in units of 1048576 bytes with two decimals, so 1572864 bytes read as 1.50 and a
    // tiny test pack as 0.00. Passing all values to one arg call keeps a percent sign in the notes
    // from being replaced. Empty notes still leave the line break at the end.
    return QString("发现资源更新 %1 · %2 MB\n%3")
        .arg(QString::number(revision), QString::number(pack.size() / 1048576.0, 'f', 2), notes);
}

}  // namespace

class PatchClientTest : public QObject {
    Q_OBJECT

private:
    // Qt Test runs all tests on one object, so this signer and its key last for the whole run,
    // while the pointers below are renewed for each test.
    UpdateSigner _signer;
    std::unique_ptr<QTemporaryDir> _user;
    std::unique_ptr<QTemporaryDir> _resources;
    std::unique_ptr<FixtureServer> _server;
    std::unique_ptr<UpdateOrigin> _origin;
    // Resource root that was set before the test, put back by cleanup because the resource system
    // is shared by the whole process.
    QString _installed_root;

    // One start of the application: nothing is mounted before the patch client comes.
    std::unique_ptr<PatchClient> start()
    {
        // The resource system outlives the clients, so a pack mounted by an earlier one would
        // otherwise still answer reads and hide what the new client does.
        ResourceFs::instance().unmount_pack();
        return std::make_unique<PatchClient>();
    }

    QString folder() const { return UserData::path("patches/" + BASE); }
    QString file(const QString& name) const { return folder() + "/" + name; }
    QJsonObject state_file() const { return json::parse_object(read_file(file("state.json"))); }
    // Shows which resources are in effect: the installed file says "installed", a mounted pack
    // says its own text, and an empty result means neither was found.
    static QByteArray greeting() { return ResourceFs::instance().read("data/greeting.txt").value_or(""); }
    static QByteArray pack_saying(const QByteArray& text) { return TestPack::build({{"data/greeting.txt", text}}); }

    // Blocks the test while an event loop runs, so that replies can arrive before the next line
    // looks at the status.
    void check(PatchClient& client) { QCoro::waitFor(client.check_update()); }
    void download(PatchClient& client) { QCoro::waitFor(client.download_update()); }

    // Publishes, checks and downloads a patch in this run; true when it was installed.
    bool install(PatchClient& client, const QByteArray& pack, qint64 revision)
    {
        _origin->publish(_signer, pack, revision);
        check(client);
        download(client);
        // Both conditions are needed: repair also leaves the client pending, but with another
        // status.
        return client.pending() && client.status() == SAVED;
    }

    // Installs a patch and starts it healthily once; returns the client of that healthy start.
    std::unique_ptr<PatchClient> healthy(const QByteArray& pack, qint64 revision)
    {
        {
            // The inner block ends this client before the next one starts, as a real restart
            // would. A failed install returns null, which callers have to check.
            auto first = start();
            if (!install(*first, pack, revision)) {
                return nullptr;
            }
        }
        auto trial = start();
        // Ends the trial; without this call the next start would treat the patch as crashed and
        // roll it back.
        trial->mark_healthy();
        return trial;
    }

    // A folder standing where the temporary state file should go makes it impossible to open that
    // file for writing, so saving fails without touching the real state file.
    void block_state_writes() { QDir().mkpath(file("state.json.tmp")); }
    void allow_state_writes() { QDir(file("state.json.tmp")).removeRecursively(); }

private Q_SLOTS:
    void init()
    {
        _user = std::make_unique<QTemporaryDir>();
        _resources = std::make_unique<QTemporaryDir>();
        // The user folder, public key and resource root must be in place before a client is built,
        // since its constructor already reads the state and verifies the active pack.
        UserData::set_dir(_user->path());
        QVERIFY(write_file(_resources->filePath("data/greeting.txt"), "installed"));
        QVERIFY(_signer.install_public_key(_resources->path()));
        _installed_root = ResourceFs::instance().root();
        ResourceFs::instance().set_root(_resources->path());
        ClientConfig::reset();
        _server = std::make_unique<FixtureServer>();
        QVERIFY(_server->start());
        _origin = std::make_unique<UpdateOrigin>(*_server, BASE);
        // The address is known only once the server has started.
        ClientConfig::set_value("game/update_base_url", _server->base_url());
    }

    void cleanup()
    {
        // The factory is static and may still hold a reference to a local list of the test that
        // set it.
        PatchClient::set_banner_factory({});
        // The pack is unmounted before its temporary folder is deleted further down.
        ResourceFs::instance().unmount_pack();
        ResourceFs::instance().set_root(_installed_root);
        ClientConfig::reset();
        PlatformInfo::reset();
        // Set by the update origin test; left in place it would leak into later tests.
        qunsetenv("VT_API_BASE_URL");
        // The origin works on the server, so it is released first.
        _origin.reset();
        _server.reset();
        _resources.reset();
        _user.reset();
    }

    void no_state_mounts_nothing()
    {
        auto client = start();
        // Revision 0 stands for the installed resources without any patch.
        QCOMPARE(client->revision(), 0);
        QCOMPARE(client->status(), QString("尚未检查更新"));
        QCOMPARE(client->directory(), folder());
        QVERIFY(QFileInfo(folder()).isDir());
        QVERIFY(ResourceFs::instance().mounted_pack().isEmpty());
        QCOMPARE(client->download_progress(), 0.0);
    }

    void check_reply_statuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("candidate");
        // Qt Test calls a data function before init, when the pointer members are still empty.
        // Only the signer, a plain member, can be used here.
        const QByteArray pack = pack_saying("patched");
        const QByteArray signed_manifest = _signer.envelope(TestPack::payload(pack, 3, BASE, "修复了登录界面"));
        QTest::newRow("signed manifest") << 200 << signed_manifest << found_text(3, pack, "修复了登录界面") << true;
        QTest::newRow("no manifest") << 404 << QByteArray() << QString("当前没有资源更新") << false;
        // Carries a valid manifest, so the failure can come only from the reply status.
        QTest::newRow("server error") << 500 << signed_manifest << CHECK_FAILED << false;
        // Trailing spaces do not change what the JSON says, so the size is the only thing wrong
        // with this reply.
        QTest::newRow("reply over 65536 bytes")
            << 200 << signed_manifest + QByteArray(65537, ' ') << CHECK_FAILED << false;
        // A fresh signer has its own key, which does not match the installed public key.
        QTest::newRow("foreign signature")
            << 200 << UpdateSigner().envelope(TestPack::payload(pack, 3, BASE)) << REFUSED << false;
        // Correctly signed, but made for another base: a good signature alone must not be enough.
        QTest::newRow("other base") << 200 << _signer.envelope(TestPack::payload(pack, 3, "vt-20250101-01")) << REFUSED
                                    << false;
    }

    void check_reply_statuses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(bool, candidate);
        // The 404 row publishes nothing, so the server has no route for the manifest.
        if (status != 404) {
            _origin->serve_manifest(body, status);
        }
        auto client = start();
        QSignalSpy changed(client.get(), &PatchClient::changed);
        // The coroutine runs up to its first wait at once. That is why the busy flag, the status
        // and one change event can be checked before anything is awaited.
        auto task = client->check_update();
        QVERIFY(client->busy());
        QCOMPARE(client->status(), QString("正在检查资源更新…"));
        QCOMPARE(changed.count(), 1);
        // A second check while one runs does nothing, not even an event.
        QCoro::waitFor(client->check_update());
        QCOMPARE(changed.count(), 1);
        QCoro::waitFor(std::move(task));
        QVERIFY(!client->busy());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(client->status(), expected);
        QCOMPARE(!client->candidate().isEmpty(), candidate);
        // The client keeps the envelope exactly as received, and only for a candidate it accepted.
        QCOMPARE(client->envelope().toUtf8(), candidate ? body : QByteArray());
        // Two checks were asked for but only one request went out, because the second found the
        // client busy.
        QCOMPARE(_server->requests_to(_origin->manifest_path()).size(), 1);
    }

    void unreachable_origin_fails_the_check()
    {
        QString dead;
        {
            // Starting a server and letting it go at the end of the block gives an address where
            // nothing listens any more.
            RawReplyServer closed;
            QVERIFY(closed.start());
            dead = closed.base_url();
        }
        ClientConfig::set_value("game/update_base_url", dead);
        auto client = start();
        check(*client);
        QCOMPARE(client->status(), CHECK_FAILED);
    }

    void state_decides_the_offer_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("expected");
        // A revision is stale only when it lies below the highest one seen: with 5 as highest, 4
        // is refused and 5 is still offered. An empty expectation stands for a normal offer.
        QTest::newRow("below highest") << QJsonObject{{"highest", 5}} << 4 << STALE;
        QTest::newRow("at highest") << QJsonObject{{"highest", 5}} << 5 << QString();
        // A failed revision blocks only itself, so with 5 failed, 5 is refused and 6 in the next
        // row is offered.
        QTest::newRow("the failed revision") << QJsonObject{{"highest", 5}, {"failed", 5}} << 5 << FAILED_REVISION;
        QTest::newRow("after the failed one") << QJsonObject{{"highest", 5}, {"failed", 5}} << 6 << QString();
        QTest::newRow("numbers written as decimals")
            << QJsonObject{{"highest", 5.0}, {"failed", 7.0}} << 7 << FAILED_REVISION;
    }

    void state_decides_the_offer()
    {
        QFETCH(QJsonObject, state);
        QFETCH(int, revision);
        QFETCH(QString, expected);
        // The state must be on disk before the client is built, because it is read at the start.
        QVERIFY(write_file(file("state.json"), json::compact(state)));
        const QByteArray pack = pack_saying("patched");
        _origin->publish(_signer, pack, revision);
        auto client = start();
        check(*client);
        QCOMPARE(client->status(), expected.isEmpty() ? found_text(revision, pack, {}) : expected);
    }

    void a_failed_check_forgets_the_candidate()
    {
        _origin->publish(_signer, pack_saying("patched"), 3);
        auto client = start();
        check(*client);
        QVERIFY(!client->candidate().isEmpty());
        // The earlier offer must not survive a failed check, or a download could still act on it.
        _origin->serve_manifest("{}", 503);
        check(*client);
        QCOMPARE(client->status(), CHECK_FAILED);
        QVERIFY(client->candidate().isEmpty());
        QVERIFY(client->envelope().isEmpty());
    }

    void download_installs_into_the_inactive_slot_and_takes_effect_next_start()
    {
        const QByteArray pack = pack_saying("patched");
        {
            auto client = start();
            QVERIFY(install(*client, pack, 3));
            // With no active slot the first install goes to slot a. The envelope is stored beside
            // the pack so that a later start can verify the pack again without the network.
            QCOMPARE(read_file(file("a.zip")), pack);
            QCOMPARE(read_file(file("a.json")), client->envelope().toUtf8());
            QVERIFY(!QFile::exists(file("a.zip.part")));
            const QJsonObject state = state_file();
            QCOMPARE(json::text(state, "active"), QString("a"));
            QCOMPARE(json::text(state, "previous"), QString());
            // Installing only prepares the trial: the revision is noted, but no attempt has been
            // made yet.
            QCOMPARE(json::integer(state, "trial"), 3);
            // The fallback passed here is the opposite of the expected value, so a missing key
            // fails the test instead of passing by default. The fallback of -1 for the trial
            // further down works the same way.
            QCOMPARE(json::boolean(state, "attempt", true), false);
            QCOMPARE(json::integer(state, "highest"), 3);
            // This run keeps what it mounted.
            QCOMPARE(greeting(), QByteArray("installed"));
            QCOMPARE(client->revision(), 0);
            // Nothing more happens in a run with a pending install.
            QSignalSpy changed(client.get(), &PatchClient::changed);
            check(*client);
            download(*client);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(_server->requests_to(_origin->manifest_path()).size(), 1);
        }
        auto trial = start();
        QCOMPARE(trial->revision(), 3);
        QCOMPARE(trial->status(), MOUNTED_3);
        QCOMPARE(greeting(), QByteArray("patched"));
        // The attempt is on disk as soon as the trial is mounted, before anything can crash; this
        // mark is what the next start goes by.
        QCOMPARE(json::boolean(state_file(), "attempt"), true);
        trial->mark_healthy();
        QCOMPARE(json::boolean(state_file(), "attempt", true), false);
        QCOMPARE(json::integer(state_file(), "trial", -1), 0);
        trial.reset();

        auto healthy_start = start();
        QCOMPARE(healthy_start->revision(), 3);
        // Once marked healthy, the patch is mounted without opening a new attempt, so ending this
        // run early would not roll it back.
        QCOMPARE(json::boolean(state_file(), "attempt", true), false);
        check(*healthy_start);
        // The origin still offers 3, which is the mounted revision, so there is nothing to
        // download.
        QCOMPARE(healthy_start->status(), QString("资源已是最新版本"));
    }

    void slots_alternate()
    {
        auto client = healthy(pack_saying("three"), 3);
        QVERIFY(client);
        // The slot to write to is the one that is not running: 3 sits in a, so 4 goes to b and
        // then 5 goes back to a.
        QCOMPARE(client->inactive_slot(), QString("b"));
        QVERIFY(install(*client, pack_saying("four"), 4));
        QCOMPARE(json::text(state_file(), "active"), QString("b"));
        QCOMPARE(json::text(state_file(), "previous"), QString("a"));
        client.reset();
        client = start();
        QCOMPARE(greeting(), QByteArray("four"));
        client->mark_healthy();
        QCOMPARE(client->inactive_slot(), QString("a"));
        // Taken before the next install, to compare afterwards with the slot that is in use.
        const QByteArray running = read_file(file("b.zip"));
        QVERIFY(install(*client, pack_saying("five"), 5));
        QCOMPARE(json::text(state_file(), "active"), QString("a"));
        QCOMPARE(json::text(state_file(), "previous"), QString("b"));
        // The running pack is never the one overwritten.
        QCOMPARE(read_file(file("b.zip")), running);
        client.reset();
        client = start();
        QCOMPARE(greeting(), QByteArray("five"));
    }

    void a_start_that_never_became_healthy_rolls_back()
    {
        {
            auto first = start();
            QVERIFY(install(*first, pack_saying("patched"), 3));
        }
        {
            auto crashed = start();
            // The trial was mounted and its attempt saved, but the healthy mark is missing when
            // the block ends.
            QCOMPARE(greeting(), QByteArray("patched"));
            // The process ends before its first screen change.
        }
        auto client = start();
        QCOMPARE(client->revision(), 0);
        QCOMPARE(client->status(), ROLLED_BACK);
        QCOMPARE(greeting(), QByteArray("installed"));
        const QJsonObject state = state_file();
        QCOMPARE(json::text(state, "active"), QString());
        // The state held trial 3 with an open attempt, so this start clears the active slot, notes
        // 3 as failed and closes the trial. There was no previous slot, which is why the installed
        // resources return.
        QCOMPARE(json::integer(state, "failed"), 3);
        QCOMPARE(json::integer(state, "trial", -1), 0);
        QCOMPARE(json::boolean(state, "attempt", true), false);
        // The pack stays on disk, but its revision is refused; the next one is offered.
        QVERIFY(QFile::exists(file("a.zip")));
        _origin->publish(_signer, pack_saying("patched"), 3);
        check(*client);
        QCOMPARE(client->status(), FAILED_REVISION);
        const QByteArray fixed = pack_saying("fixed");
        _origin->publish(_signer, fixed, 4);
        check(*client);
        QCOMPARE(client->status(), found_text(4, fixed, {}));
    }

    void a_rollback_returns_to_the_previous_healthy_slot()
    {
        auto client = healthy(pack_saying("three"), 3);
        QVERIFY(client);
        // The state now has b active with 4 on trial and a as the previous slot with 3.
        QVERIFY(install(*client, pack_saying("four"), 4));
        client.reset();
        start().reset();  // trial start of 4 that never became healthy
        client = start();
        QCOMPARE(client->revision(), 3);
        // When a previous pack can be mounted, the status names that revision; the rollback text
        // appears when the client falls back to the installed resources.
        QCOMPARE(client->status(), MOUNTED_3);
        QCOMPARE(greeting(), QByteArray("three"));
        QCOMPARE(json::text(state_file(), "active"), QString("a"));
        QCOMPARE(json::integer(state_file(), "failed"), 4);
    }

    void a_damaged_healthy_pack_rolls_back_without_being_refused()
    {
        const QByteArray pack = pack_saying("patched");
        QVERIFY(healthy(pack, 3));
        // One extra byte is enough to make the pack differ from what its envelope signed.
        QVERIFY(write_file(file("a.zip"), pack + "x"));
        auto client = start();
        QCOMPARE(client->revision(), 0);
        QCOMPARE(client->status(), ROLLED_BACK);
        // The patch had already proved healthy, so the damage is blamed on the file and not on the
        // revision. Because 3 is not noted as failed and equals the highest one seen, it can be
        // downloaded again.
        QCOMPARE(json::integer(state_file(), "failed"), 0);
        _origin->publish(_signer, pack, 3);
        check(*client);
        QCOMPARE(client->status(), found_text(3, pack, {}));
    }

    void a_trial_whose_pack_fails_its_check_is_refused()
    {
        {
            auto first = start();
            QVERIFY(install(*first, pack_saying("patched"), 3));
        }
        // The pack itself is intact, but without a valid envelope it cannot be verified. Unlike a
        // damaged healthy pack, a trial that fails this way has its revision refused.
        QVERIFY(write_file(file("a.json"), "{}"));
        auto client = start();
        QCOMPARE(client->revision(), 0);
        QCOMPARE(client->status(), ROLLED_BACK);
        QCOMPARE(json::integer(state_file(), "failed"), 3);
    }

    void state_files_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("temporary_only");
        QTest::addColumn<int>("mounted");
        // Empty bytes leave the state file as the healthy start wrote it.
        QTest::newRow("current file") << QByteArray() << false << false << 3;
        QTest::newRow("broken current, good backup") << QByteArray("{\"active\":") << true << false << 3;
        QTest::newRow("current not an object, good backup") << QByteArray("[\"a\"]") << true << false << 3;
        QTest::newRow("broken current, no backup") << QByteArray("{\"active\":") << false << false << 0;
        // A temporary copy may be half written, so it must not count as state, and the start falls
        // back to the installed resources.
        QTest::newRow("only a temporary copy") << QByteArray() << false << true << 0;
    }

    void state_files()
    {
        QFETCH(QByteArray, current);
        QFETCH(bool, backup);
        QFETCH(bool, temporary_only);
        QFETCH(int, mounted);
        QVERIFY(healthy(pack_saying("patched"), 3));
        const QByteArray good = read_file(file("state.json"));
        // Earlier saves leave a backup behind; it is removed so that only rows asking for one have
        // it.
        QFile::remove(file("state.bak"));
        if (backup) {
            QVERIFY(write_file(file("state.bak"), good));
        }
        if (temporary_only) {
            QVERIFY(QFile::rename(file("state.json"), file("state.json.tmp")));
        } else if (!current.isEmpty()) {
            QVERIFY(write_file(file("state.json"), current));
        }
        auto client = start();
        QCOMPARE(client->revision(), mounted);
        // A state that did not read is kept aside, never rotated over the backup.
        if (!current.isEmpty()) {
            QCOMPARE(read_file(file("state.json.unreadable")), current);
        }
    }

    void saving_keeps_the_former_state_as_backup()
    {
        auto client = healthy(pack_saying("patched"), 3);
        QVERIFY(client);
        // Read before the repair, since saving moves this content to the backup.
        const QByteArray before = read_file(file("state.json"));
        client->repair();
        QCOMPARE(read_file(file("state.bak")), before);
        // The temporary file is only a step on the way and must be gone after a successful save.
        QVERIFY(!QFile::exists(file("state.json.tmp")));
        QCOMPARE(json::text(state_file(), "active"), QString());
    }

    void a_trial_that_cannot_be_saved_is_not_mounted()
    {
        {
            auto first = start();
            QVERIFY(install(*first, pack_saying("patched"), 3));
        }
        // From here on the next start cannot record its attempt. Mounting anyway would leave a
        // crash unnoticed, so the client has to stay with the installed resources.
        block_state_writes();
        {
            auto client = start();
            QCOMPARE(client->revision(), 0);
            QCOMPARE(client->status(), QString("补丁状态无法保存，继续使用安装包"));
            QVERIFY(ResourceFs::instance().mounted_pack().isEmpty());
            // Neither the file nor the client's own state may show an attempt, so the trial is
            // still unused and the start after the block is lifted mounts 3.
            QCOMPARE(json::integer(state_file(), "trial"), 3);
            QCOMPARE(json::boolean(client->state(), "attempt", true), false);
        }
        allow_state_writes();
        auto client = start();
        QCOMPARE(client->revision(), 3);
    }

    void repair_returns_to_the_installed_resources()
    {
        auto client = healthy(pack_saying("patched"), 3);
        QVERIFY(client);
        // Offered but not downloaded, so that the repair has a candidate to discard.
        _origin->publish(_signer, pack_saying("four"), 4);
        check(*client);
        QVERIFY(!client->candidate().isEmpty());
        QSignalSpy changed(client.get(), &PatchClient::changed);
        client->repair();
        QCOMPARE(changed.count(), 1);
        // Repair counts as a pending change: the running pack stays mounted until the next start.
        QVERIFY(client->pending());
        QVERIFY(client->candidate().isEmpty());
        QCOMPARE(client->status(), QString("已恢复安装包资源，重新打开游戏生效"));
        // The refused revision is 3, the one installed, and not the 4 that was merely offered.
        QCOMPARE(json::integer(state_file(), "failed"), 3);
        // Repair only turns the state away from the slot and leaves the pack on disk.
        QVERIFY(QFile::exists(file("a.zip")));
        client.reset();

        client = start();
        QCOMPARE(client->revision(), 0);
        QCOMPARE(greeting(), QByteArray("installed"));
        // After the repair 3 is both the highest and the failed revision, so offering 3 again is
        // refused as failed, while 2 lies below the highest and is stale.
        const QList<QPair<int, QString>> offers = {{3, FAILED_REVISION}, {2, STALE}};
        for (const auto& [revision, expected] : offers) {
            _origin->publish(_signer, pack_saying("again"), revision);
            check(*client);
            QCOMPARE(client->status(), expected);
        }
    }

    void repair_without_highest_refuses_the_mounted_revision()
    {
        QVERIFY(healthy(pack_saying("patched"), 3));
        QJsonObject state = state_file();
        // With no highest revision in the state, the repair has to fall back to the mounted one,
        // or the player would be offered the same patch again.
        state.remove("highest");
        QVERIFY(write_file(file("state.json"), json::compact(state)));
        auto client = start();
        client->repair();
        QCOMPARE(json::integer(state_file(), "failed"), 3);
    }

    void a_repair_that_cannot_be_saved_changes_nothing()
    {
        auto client = healthy(pack_saying("patched"), 3);
        QVERIFY(client);
        const QJsonObject before = client->state();
        block_state_writes();
        client->repair();
        QCOMPARE(client->status(), QString("恢复失败，请检查可用存储空间"));
        QVERIFY(!client->pending());
        // The client's own state must stay in step with the file, so a failed save has to leave it
        // as it was.
        QCOMPARE(client->state(), before);
    }

    void failed_downloads_keep_everything_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("pack missing on the origin") << 0;
        QTest::newRow("pack with other bytes") << 1;
        QTest::newRow("signed pack with a start-up file") << 2;
        QTest::newRow("state cannot be saved") << 3;
    }

    void failed_downloads_keep_everything()
    {
        QFETCH(int, fault);
        const QByteArray good = pack_saying("patched");
        // Properly signed, but it carries a file under bootstrap, here the very key used for
        // verification. A patch must not replace such files, so the signature does not help it.
        const QByteArray evil = TestPack::build({{"data/greeting.txt", "evil"}, {"bootstrap/update_public.pub", "x"}});
        const QJsonObject payload = _origin->publish(_signer, fault == 2 ? evil : good, 3);
        if (fault == 0) {
            // Clearing the routes removes the manifest as well, so it is served again and only the
            // pack is missing.
            _server->clear_routes();
            _origin->serve_manifest(_signer.envelope(payload));
        } else if (fault == 1) {
            // The handler stays registered after the test's locals are gone, so it keeps its own
            // copy of the pack.
            _server->route("GET", _origin->folder() + json::text(payload, "file"), [good](const QHttpServerRequest&) {
                QByteArray other = good;
                // Flipping one bit keeps the length the same, so the change has to be found by
                // checking the content and not the size.
                other[10] = static_cast<char>(other[10] ^ 1);
                return QHttpServerResponse("application/zip", other);
            });
        }
        auto client = start();
        check(*client);
        QVERIFY(!client->candidate().isEmpty());
        const QJsonObject before = client->state();
        if (fault == 3) {
            // Blocked only after the check, so the fault hits the saving at the end of the
            // download.
            block_state_writes();
        }
        QSignalSpy changed(client.get(), &PatchClient::changed);
        download(*client);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(client->status(), DOWNLOAD_FAILED);
        QVERIFY(!client->pending());
        QVERIFY(!client->busy());
        QCOMPARE(client->state(), before);
        QVERIFY(!QFile::exists(file("a.zip.part")));
        // No state was saved before this download, so a failed one must not leave the first file
        // behind.
        QVERIFY(!QFile::exists(file("state.json")));
        // When only the state save fails, the pack may already have reached its slot, so this row
        // makes no claim about it.
        if (fault != 3) {
            QVERIFY(!QFile::exists(file("a.zip")));
        }
        // The candidate stays, so the player can retry.
        allow_state_writes();
        QVERIFY(!client->candidate().isEmpty());
        QCOMPARE(client->download_progress(), 0.0);
    }

    void progress_follows_the_pack_request()
    {
        const QByteArray pack = pack_saying(QByteArray(4000, 'p'));
        _origin->publish(_signer, pack, 3);
        auto client = start();
        check(*client);
        // The pack comes from a server that sends half of it and then goes quiet.
        RawReplyServer slow;
        QVERIFY(slow.start());
        slow.script("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(pack.size()) + "\r\n\r\n" +
                        pack.left(pack.size() / 2),
                    RawReplyServer::After::stay_silent);
        // The address is switched after the check; the candidate is already known, so only the
        // pack request goes to the slow server.
        ClientConfig::set_value("game/update_base_url", slow.base_url());
        auto task = client->download_update();
        QVERIFY(client->busy());
        QCOMPARE(client->status(), QString("正在下载资源…"));
        // Progress is bytes received over the size of the pack. The half is an integer division,
        // so a pack of 4201 bytes would stop at 2100 / 4201, just under 0.5.
        QTRY_COMPARE(client->download_progress(), (pack.size() / 2) / static_cast<double>(pack.size()));
        // Closing the client mid-download ends the request without touching the files.
        client.reset();
        // The task outlives the client and still has to finish, or this wait would not return.
        QCoro::waitFor(std::move(task));
        QVERIFY(!QFile::exists(file("a.zip")));
    }

    void a_missing_public_key_verifies_nothing()
    {
        const QByteArray pack = pack_saying("patched");
        QVERIFY(healthy(pack, 3));
        // Removed after the patch became healthy, to show that a start verifies the stored pack
        // again and does not rely on the earlier success.
        QVERIFY(QFile::remove(_resources->filePath("bootstrap/update_public.pub")));
        auto client = start();
        QCOMPARE(client->revision(), 0);
        QCOMPARE(client->status(), ROLLED_BACK);
        _origin->publish(_signer, pack_saying("four"), 4);
        check(*client);
        // Without a key the new manifest cannot be verified either, so it is refused although its
        // signature is genuine.
        QCOMPARE(client->status(), REFUSED);
    }

    void other_bases_are_removed()
    {
        const QString patches = UserData::path("patches");
        // The first folder holds only pack and state files and disappears entirely. The second
        // loses its partial pack but keeps its fetch folder, and a folder whose name is not in the
        // form of a base is left alone.
        QVERIFY(write_file(patches + "/vt-20250101-01/a.zip", "old"));
        QVERIFY(write_file(patches + "/vt-20250101-01/state.json", "{}"));
        QVERIFY(write_file(patches + "/vt-20250601-01/b.zip.part", "old"));
        QVERIFY(write_file(patches + "/vt-20250601-01/fetch/abc/0.part", "cache"));
        QVERIFY(write_file(patches + "/keep-me/a.zip", "other"));
        QVERIFY(write_file(file("a.zip"), "current"));
        auto client = start();
        QVERIFY(!QFileInfo::exists(patches + "/vt-20250101-01"));
        QVERIFY(!QFileInfo::exists(patches + "/vt-20250601-01/b.zip.part"));
        QVERIFY(QFileInfo::exists(patches + "/vt-20250601-01/fetch/abc/0.part"));
        QVERIFY(QFileInfo::exists(patches + "/keep-me/a.zip"));
        QVERIFY(QFileInfo::exists(file("a.zip")));
        // A folder that does not exist must simply be accepted; reaching the end of the test is
        // the check.
        PatchClient::remove_other_bases(_user->filePath("no-such-folder"));
    }

    void a_storage_override_replaces_the_folder()
    {
        QVERIFY(write_file(UserData::path("patches/vt-20250101-01/a.zip"), "old"));
        const QString own = _user->filePath("elsewhere");
        // Built directly and not through the start helper, because that one uses the default
        // folder.
        PatchClient client(own);
        QCOMPARE(client.directory(), own);
        QVERIFY(QFileInfo(own).isDir());
        // With its own folder the client must not clean up other bases in the default one.
        QVERIFY(QFileInfo::exists(UserData::path("patches/vt-20250101-01/a.zip")));
    }

    void update_origin_data()
    {
        QTest::addColumn<QString>("update_base");
        QTest::addColumn<QString>("api_base");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("expected");
        // The update address wins over the api address, and the api address over the local server.
        // Rows with and without a trailing slash must both give exactly one slash before the path.
        QTest::newRow("update origin") << "https://updates.example/"
                                       << "https://api.example" << false
                                       << "https://updates.example/client-updates/vt-20261031-02/";
        QTest::newRow("api base") << ""
                                  << "https://api.example/" << false
                                  << "https://api.example/client-updates/vt-20261031-02/";
        QTest::newRow("local server") << ""
                                      << "" << false << "http://127.0.0.1:8080/client-updates/vt-20261031-02/";
        // Windows clients follow their own line of bases, so the last folder differs although the
        // origin is the same.
        QTest::newRow("windows line") << "https://updates.example"
                                      << "" << true << "https://updates.example/client-updates/vt-pc-20261031-02/";
    }

    void update_origin()
    {
        QFETCH(QString, update_base);
        QFETCH(QString, api_base);
        QFETCH(bool, windows);
        QFETCH(QString, expected);
        ClientConfig::set_value("game/update_base_url", update_base);
        ClientConfig::set_value("game/api_base_url", api_base);
        PlatformInfo::set_feature("windows_client", windows);
        // No row expects this address, which shows that the variable has no influence on where
        // updates come from.
        qputenv("VT_API_BASE_URL", "https://override.example");
        PatchClient client;
        QCOMPARE(client.base_url(), expected);
        QCOMPARE(PatchClient::effective_base(), QString(windows ? "vt-pc-20261031-02" : "vt-20261031-02"));
    }

    void online_checks_make_the_banner_once()
    {
        const QByteArray pack = pack_saying("patched");
        _origin->publish(_signer, pack, 6);
        auto client = start();
        check(*client);
        QList<qint64> dismissed;
        PatchClient::set_banner_factory([&dismissed](PatchClient* owner, qint64 revision) {
            dismissed << revision;
            return new QObject(owner);
        });
        // Called twice on purpose: the candidate from the check above must reach the factory once,
        // with revision 6.
        client->start_online_checks();
        client->start_online_checks();
        QCOMPARE(dismissed, QList<qint64>{6});
    }
};

QTEST_GUILESS_MAIN(PatchClientTest)
#include "patch_client_test.moc"
