/*
 * Opens a public_profile inside a GameNoticeDialog and follows it from the request through
 * loading, failure, reload and closing to the mounted read-only character page. ScriptedProfileApi
 * records the requested ids and holds back the reply until a case calls answer(), so a case
 * decides what happens while a request is pending. open() mounts the content and answer() delivers
 * a reply, both stepping frames so that queued work can run. A profile given in advance takes the
 * path without a request.
 */
#include "features/social/public_profile.h"
#include "client/state/game_player_state.h"
#include "client/transport/api_result.h"
#include "features/character/character_page.h"
#include "features/inventory/item_detail_view.h"
#include "support/page_harness.h"
#include "support/resource_root_override.h"
#include "support/scripted_profile_api.h"
#include "ui/art/game_profession_art.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sword is listed in the inventory, and the equipment entry refers to it by its id w1. Both
// must agree for the weapon slot to have something to open.
QJsonObject other_player(const QString& profession = "sword", const QString& appearance = "male")
{
    const QJsonObject blade{{"id", "w1"},       {"name", "青锋剑"}, {"kind", "equipment"},
                            {"slot", "weapon"}, {"count", 1},       {"rank", 3}};
    return {{"id", "p9"},
            {"name", "云中客"},
            {"appearance_id", appearance},
            {"realm", "筑基"},
            {"power", 8800},
            {"title", "剑仙"},
            {"skills", QJsonObject{{"profession", profession}}},
            {"inventory", QJsonObject{{"items", QJsonArray{blade}}}},
            {"equipment", QJsonObject{{"weapon", "w1"}}}};
}

}  // namespace

class PublicProfileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PageHarness> _harness;
    std::unique_ptr<ScriptedProfileApi> _api;
    // Guarded pointers turn null when the widget is destroyed, which lets the closing cases check
    // that the content is really gone.
    QPointer<GameNoticeDialog> _dialog;
    QPointer<public_profile> _profile;

    // Session, target and preset are set before open_content() mounts the widget, because mounting
    // is what starts the load. An empty preset leads to a request for p9.
    void open(const QJsonObject& preset = {})
    {
        _profile = new public_profile;
        _profile->session = _api.get();
        _profile->target_id = "p9";
        _profile->profile = preset;
        _dialog->open_content(public_profile::TITLE, _profile, {}, true);
        _harness->step_frames(4);
    }
    void answer(const QJsonObject& result)
    {
        QVERIFY(_api->answer(result));
        _harness->step_frames(4);
    }

private Q_SLOTS:
    void init()
    {
        _api = std::make_unique<ScriptedProfileApi>();
        _harness = std::make_unique<PageHarness>();
        _harness->show();
        _dialog = new GameNoticeDialog(_harness->host());
    }

    // The profile keeps a raw pointer to the api, so the harness is torn down before the api is
    // freed.
    void cleanup()
    {
        _harness.reset();
        _api.reset();
    }

    void loads_and_mounts_a_read_only_page()
    {
        open();
        QCOMPARE(_profile->status_text(), QString::fromUtf8(public_profile::LOADING));
        QCOMPARE(_api->targets(), QStringList{"p9"});
        answer(ApiResult::success(other_player()));
        QVERIFY(_profile->page() != nullptr);
        QVERIFY(_profile->page()->read_only);
        // The other player's data is read from the profile's own mirror state, which the mounted
        // page shows.
        QCOMPARE(_profile->mirror()->character_name, QStringLiteral("云中客"));
        QCOMPARE(_profile->mirror()->game.to_json().value("title").toString(), QStringLiteral("剑仙"));
        QVERIFY(_profile->retry_button() == nullptr);
        QVERIFY(_harness->save_checked_png("public_profile.png").isEmpty());
    }

    void closed_before_the_answer_mounts_nothing()
    {
        open();
        QVERIFY(_api->waiting());
        _dialog->close_notice();
        QVERIFY(_profile->cancelled());
        // No frame has run since the dialog closed, so the widget still exists and is merely
        // cancelled. The late answer reaches it and must not mount a page. The frames after that
        // remove it.
        _api->answer(ApiResult::success(other_player()));
        QVERIFY(_profile->page() == nullptr);
        _harness->step_frames(4);
        QVERIFY(_profile.isNull());
    }

    void closed_while_the_answer_is_away_and_the_content_is_gone()
    {
        open();
        _dialog->close_notice();
        _harness->step_frames(2);
        QVERIFY(_profile.isNull());
        // Here two frames have already destroyed the widget, so the reply comes back with its
        // requester gone. Getting through this call and the next frames without touching freed
        // memory is the check.
        QVERIFY(_api->answer(ApiResult::success(other_player())));
        _harness->step_frames(2);
    }

    void failures_offer_a_reload_data()
    {
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<QString>("status");
        // The server's wording has to come back with its tags unchanged, not interpreted as
        // markup.
        QTest::newRow("server message") << ApiResult::failure("NOT_FOUND", "<i>查无此人</i>") << "<i>查无此人</i>";
        QTest::newRow("no message") << QJsonObject{{"ok", false}, {"code", "NETWORK_ERROR"}}
                                    << QString::fromUtf8(public_profile::FAILED);
        // A successful reply with an empty object counts as a vanished player and gets its own
        // text, not the general failure text.
        QTest::newRow("empty profile") << ApiResult::success(QJsonObject{}) << QString::fromUtf8(public_profile::GONE);
    }

    void failures_offer_a_reload()
    {
        QFETCH(QJsonObject, result);
        QFETCH(QString, status);
        open();
        answer(result);
        QCOMPARE(_profile->status_text(), status);
        QVERIFY(_profile->retry_button()->isVisible());
        QVERIFY(_profile->page() == nullptr);
        // The button hides as soon as it is tapped, and the reload sends a second request for
        // which a new answer is needed. A good answer then mounts the page as on a first load.
        _harness->tap(_profile->retry_button());
        QVERIFY(!_profile->retry_button()->isVisible());
        _harness->step_frames(2);
        QCOMPARE(_api->targets().size(), 2);
        answer(ApiResult::success(other_player()));
        QVERIFY(_profile->page() != nullptr);
    }

    // The first request is still unanswered, so the extra call must not add a second entry to the
    // recorded targets.
    void a_second_load_while_one_runs_does_nothing()
    {
        open();
        _profile->load_profile();
        _harness->step_frames(4);
        QCOMPARE(_api->targets().size(), 1);
    }

    void a_preset_profile_mounts_without_a_request()
    {
        open(other_player());
        QVERIFY(_profile->page() != nullptr);
        QVERIFY(_api->targets().isEmpty());
        QVERIFY(_profile->status_text().isEmpty());
        // Even an explicit load sends nothing once the preset is mounted.
        _profile->load_profile();
        _harness->step_frames(2);
        QVERIFY(_api->targets().isEmpty());
    }

    // The first row has a profession and a look without pictures of their own: ghost falls back to
    // the mortal folder and robot to male. The second row is used as given.
    void portrait_is_warmed_up_before_mounting_data()
    {
        QTest::addColumn<QString>("profession");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QString>("path");
        QTest::newRow("unknown school, other look") << "ghost"
                                                    << "robot"
                                                    << "mortal/male.png";
        QTest::newRow("school, female") << "lingzhu"
                                        << "female"
                                        << "lingzhu/female.png";
    }

    void portrait_is_warmed_up_before_mounting()
    {
        QFETCH(QString, profession);
        QFETCH(QString, appearance);
        QFETCH(QString, path);
        // The temporary root holds just the expected picture, so choosing another path would not
        // find this file.
        QTemporaryDir root;
        const QString relative = QLatin1String(GameProfessionArt::ROOT) + path;
        // QImage::save() does not create folders, so the path has to exist first.
        QDir(root.path()).mkpath(QFileInfo(relative).path());
        QImage picture(12, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(root.filePath(relative)));
        // Declared after the directory, so the override is destroyed before the files are deleted.
        ResourceRootOverride override_root(root.path());
        // The picture must not be cached yet, otherwise finding it in the cache at the end would
        // prove nothing about this load.
        QVERIFY(!GameProfessionArt::has_cached(relative));
        open();
        answer(ApiResult::success(other_player(profession, appearance)));
        // The portrait is read on a worker thread: frames are stepped until it is done, with real
        // time in between so a loaded machine's thread pool gets to it.
        QElapsedTimer waited;
        waited.start();
        // The limit of 30 seconds turns a page that never mounts into a failed check instead of an
        // endless loop.
        while (_profile->page() == nullptr && waited.elapsed() < 30000) {
            _harness->step_frames(1);
            QTest::qWait(2);
        }
        QVERIFY(_profile->page() != nullptr);
        // The unusual size of 12 by 20 shows that the cached picture is the one written above.
        QCOMPARE(GameProfessionArt::cached(relative).size(), QSize(12, 20));
    }

    // Two dialogs are stacked here: the outer one holding the profile and the profile's own one
    // for the item. While the item is open it blocks input to what lies below. The first Escape
    // must close just the item and the second the profile, so the order of the checks matters.
    void an_item_opens_in_the_own_dialog_and_back_closes_it_first()
    {
        open(other_player());
        GameMenuItemSlot* weapon = _profile->page()->equipment_buttons().value("weapon");
        QVERIFY(weapon != nullptr);
        _harness->tap(weapon);
        _harness->step_frames(4);
        GameNoticeDialog* own = _profile->detail_dialog();
        QVERIFY(own != nullptr && own->shown());
        auto* card = qobject_cast<item_detail_view*>(own->custom_content());
        QVERIFY(card != nullptr && card->read_only);
        QVERIFY(_profile->dialog_input_blocked().value());
        QVERIFY(_harness->save_checked_png("public_profile_item.png").isEmpty());
        _harness->key(Qt::Key_Escape);
        _harness->step_frames(2);
        QVERIFY(!own->shown());
        QVERIFY(_dialog->shown());
        _harness->key(Qt::Key_Escape);
        _harness->step_frames(2);
        QVERIFY(!_dialog->shown());
    }
};

QTEST_MAIN(PublicProfileTest)
#include "public_profile_test.moc"
