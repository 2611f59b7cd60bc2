/*
 * Tests the update panel against a real PatchClient whose updates come from a fixture, with a
 * scripted loading flow in place of the one that applies them. make() builds the client, the panel
 * and a window around it. The tests then set the client's state directly, or tap a button and
 * wait, and check that captions, enabled states and the progress bar follow. The repair test also
 * goes through the confirmation popup and both of its answers.
 */
#include "features/settings/update_panel.h"
#include "client/patch/patch_client.h"
#include "core/json_helpers.h"
#include "features/settings/update_repair_popup.h"
#include "support/page_harness.h"
#include "support/patch_origin_fixture.h"
#include "support/scripted_loading_flow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

const QString REPAIRED = "已恢复安装包资源，重新打开游戏生效";

}  // namespace

class UpdatePanelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PatchOriginFixture> _fixture;
    std::unique_ptr<PageHarness> _harness;
    std::unique_ptr<ScriptedLoadingFlow> _loading;
    std::unique_ptr<PatchClient> _client;
    // Belongs to the page it is laid out on, not to the test, so cleanup() just clears the
    // pointer.
    update_panel* _panel = nullptr;

    // Publishing comes before checked_client(), which hands back a client that has already looked
    // for updates. The comparison after it confirms that a candidate is present exactly when one
    // was asked for.
    void make(bool with_candidate)
    {
        if (with_candidate) {
            _fixture->publish(3);
        }
        _client = _fixture->checked_client();
        QCOMPARE(_client->candidate().isEmpty(), !with_candidate);
        _harness = std::make_unique<PageHarness>();
        auto* page = new QWidget;
        page->setStyleSheet("background-color: #201c18;");
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(40, 80, 40, 40);
        // The panel receives plain pointers to the client and the loading flow, so both have to
        // outlive it.
        _panel = new update_panel(_client.get(), _loading.get());
        column->addWidget(_panel);
        column->addStretch(1);
        _harness->set_page(page);
        _harness->show();
    }

private Q_SLOTS:
    void init()
    {
        _fixture = std::make_unique<PatchOriginFixture>();
        QVERIFY(_fixture->ready());
        _loading = std::make_unique<ScriptedLoadingFlow>();
    }

    // Tears down from the outside in: the harness takes the panel with it, then the client and the
    // flow the panel pointed to, and the fixture that made the client last.
    void cleanup()
    {
        _harness.reset();
        _panel = nullptr;
        _client.reset();
        _loading.reset();
        _fixture.reset();
    }

    // The first three columns are the client's state, the rest is what the panel must show. A
    // pending change asks for a restart even without a candidate and locks checking and repairing;
    // being busy disables all three buttons and shows the bar.
    void buttons_follow_the_patch_client_data()
    {
        QTest::addColumn<bool>("candidate");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("check_enabled");
        QTest::addColumn<bool>("apply_shown");
        QTest::addColumn<QString>("apply_caption");
        QTest::addColumn<bool>("apply_enabled");
        QTest::addColumn<bool>("repair_enabled");
        QTest::addColumn<bool>("bar_shown");
        QTest::newRow("nothing found") << false << false << false << true << false << "下载更新" << true << true
                                       << false;
        QTest::newRow("candidate") << true << false << false << true << true << "下载更新" << true << true << false;
        QTest::newRow("busy with candidate")
            << true << true << false << false << true << "下载更新" << false << false << true;
        QTest::newRow("pending") << true << false << true << false << true << "重启并应用" << true << false << false;
        QTest::newRow("pending without candidate")
            << false << false << true << false << true << "重启并应用" << true << false << false;
    }

    void buttons_follow_the_patch_client()
    {
        QFETCH(bool, candidate);
        QFETCH(bool, busy);
        QFETCH(bool, pending);
        QFETCH(bool, check_enabled);
        QFETCH(bool, apply_shown);
        QFETCH(QString, apply_caption);
        QFETCH(bool, apply_enabled);
        QFETCH(bool, repair_enabled);
        QFETCH(bool, bar_shown);
        make(candidate);
        _client->set_busy(busy);
        _client->set_pending(pending);
        // The tags must appear as written, which is why the text format is checked below along
        // with the text.
        _client->set_status("状态 <b>不是标记</b>");
        // Emitted by hand once all three values are set, since the panel refreshes on this signal.
        Q_EMIT _client->changed();
        QCOMPARE(_panel->check_button()->isEnabled(), check_enabled);
        QCOMPARE(_panel->apply_button()->isVisible(), apply_shown);
        QCOMPARE(_panel->apply_button()->text(), apply_caption);
        // Checked for a hidden button too: with nothing found, apply is not shown but still has
        // its caption and is enabled.
        QCOMPARE(_panel->apply_button()->isEnabled(), apply_enabled);
        QCOMPARE(_panel->repair_button()->isEnabled(), repair_enabled);
        QCOMPARE(_panel->progress_bar()->isVisible(), bar_shown);
        QCOMPARE(_panel->status_line()->text(), QString("状态 <b>不是标记</b>"));
        QCOMPARE(_panel->status_line()->textFormat(), Qt::PlainText);
        for (QPushButton* button : {_panel->check_button(), _panel->apply_button(), _panel->repair_button()}) {
            QCOMPARE(button->height(), update_panel::BUTTON_HEIGHT);
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        _client->set_busy(false);
    }

    void check_and_apply_start_their_flows()
    {
        make(false);
        QCOMPARE(_panel->revision_line()->text(), QString("资源版本 0"));
        QCOMPARE(_panel->status_line()->text(), QString("当前没有资源更新"));
        // Published after the client's first check, so the panel starts with nothing and the tap
        // has something to find.
        _fixture->publish(3);
        QSignalSpy changed(_client.get(), &PatchClient::changed);
        _harness->tap(_panel->check_button());
        // Read before the event loop runs on, so the button must be disabled as part of the tap
        // itself; a second check cannot be started in between.
        QVERIFY(!_panel->check_button()->isEnabled());
        QCOMPARE(_panel->status_line()->text(), QString("正在检查资源更新…"));
        QTRY_VERIFY(!_client->busy());
        QVERIFY(_panel->status_line()->text().startsWith("发现资源更新 3"));
        QVERIFY(_panel->apply_button()->isVisible());
        _harness->tap(_panel->apply_button());
        // The tap hands over to the loading flow, which counts the start and waits until answer()
        // is called.
        QCOMPARE(_loading->flows, 1);
        _loading->answer();
        QCOMPARE(_harness->save_checked_png("update_panel_candidate.png"), QStringList());
    }

    void progress_follows_the_download()
    {
        make(true);
        // A QCoro task starts running when it is called, so the client is already busy here,
        // before anything waits for it.
        auto download = _client->download_update();
        QVERIFY(_client->busy());
        QVERIFY(_panel->progress_bar()->isVisible());
        _harness->step_frames(1);
        // The exact progress depends on timing, so just the valid range is checked.
        QVERIFY(_panel->progress_bar()->value() >= 0 && _panel->progress_bar()->value() <= 100);
        // Runs the event loop until the download has finished. The frame after it gives the panel
        // time to hide the bar.
        QCoro::waitFor(std::move(download));
        _harness->step_frames(1);
        QVERIFY(!_panel->progress_bar()->isVisible());
        QCOMPARE(_panel->apply_button()->text(), QString("重启并应用"));
        // The revision line keeps what was mounted when the panel was built.
        QCOMPARE(_panel->revision_line()->text(), QString("资源版本 0"));
    }

    void repair_asks_first_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("restore") << true;
        QTest::newRow("cancel") << false;
    }

    void repair_asks_first()
    {
        QFETCH(bool, confirm);
        make(true);
        _harness->tap(_panel->repair_button());
        // A QPointer, because the popup is destroyed once it is answered and the test has to see
        // that happen.
        QPointer<update_repair_popup> popup = _panel->repair_popup();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->size(), QSize(460, 200));
        QCOMPARE(popup->geometry().center(), _harness->host()->rect().center());
        QVERIFY(popup->findChild<QLabel*>("RepairQuestion"));
        QCOMPARE(popup->findChild<QLabel*>("RepairQuestion")->text(),
                 QString("恢复安装包内的资源？账号和角色数据保留，重新打开游戏生效。"));
        QCOMPARE(popup->findChild<QLabel*>("RepairTitle")->text(), QString("修复资源"));
        // A second tap does not stack another popup.
        _panel->repair_button()->click();
        QCOMPARE(_harness->host()->findChildren<update_repair_popup*>().size(), 1);
        if (confirm) {
            // The image is taken before the answer, while the popup is still open.
            QCOMPARE(_harness->save_checked_png("update_panel_repair.png"), QStringList());
        }
        _harness->tap(confirm ? popup->confirm_button() : popup->cancel_button());
        // The popup is gone once posted events, deferred deletes among them, have been delivered.
        // Checking right after the tap would be too early.
        PageHarness::deliver_posted_events();
        QVERIFY(popup.isNull());
        // Confirming leaves a pending restart and drops the candidate, so an update found earlier
        // is not offered on top of the restored resources. Cancelling leaves both as they were:
        // nothing pending, and the candidate still there.
        QCOMPARE(_client->pending(), confirm);
        QCOMPARE(_client->candidate().isEmpty(), confirm);
        if (confirm) {
            QCOMPARE(_panel->status_line()->text(), REPAIRED);
            QCOMPARE(_panel->apply_button()->text(), QString("重启并应用"));
            QVERIFY(!_panel->repair_button()->isEnabled());
        } else {
            QVERIFY(_panel->repair_button()->isEnabled());
        }
    }
};

QTEST_MAIN(UpdatePanelTest)
#include "update_panel_test.moc"
