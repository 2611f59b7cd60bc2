/*
 * Exercises the character creation screen with Qt Test, from name validation to leaving for the
 * play screen or for server selection. A test usually signs in on the API harness, opens the
 * screen in the page harness, and acts through child controls found by object name. Results are
 * then read from the widgets, the floating tips, the session, the requests the API recorded and
 * the paths in Roads. Roads stands in for navigation: the screen's callbacks write to it, and a
 * test can flip its answers between two attempts. init() rebuilds this shared state before each
 * run and cleanup() clears the process-wide parts.
 */
#include "character_creation/character_creation_screen.h"
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "platform/platform_info.h"
#include "platform/safe_area.h"
#include "support/api_harness.h"
#include "support/page_harness.h"
#include "ui/art/game_character_prism.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/ink_creation_button.h"
#include "ui/touch/mobile_ui.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using Appearances = QList<std::optional<GameCharacterAppearance>>;

// What the screen asked of the roads out, and how they answer.
struct Roads {
    // Paths in the order they were asked for, including requests that were then refused.
    QStringList loads;
    QStringList switches;
    // Read at the moment of the request, so a test may change it after the screen is open.
    bool load_opens = true;
    bool switch_works = true;
};

// Takes both parameters by value so that the coroutine frame owns them; references could dangle if
// the frame outlived the caller. It has no co_await, so it records and answers without suspending.
QCoro::Task<bool> record_load(std::shared_ptr<Roads> roads, QString path)
{
    roads->loads << path;
    co_return roads->load_opens;
}

// Both lambdas capture the shared pointer by value, so Roads lives as long as the screen holds its
// callbacks. The load lambda is an ordinary function that hands its capture to record_load(); if
// it were itself a coroutine, its captures would die with the closure.
character_creation_screen::Navigation navigation_of(const std::shared_ptr<Roads>& roads)
{
    return {[roads](QString path) { return record_load(roads, std::move(path)); },
            [roads](const QString& path) {
                // Recorded before the answer is given, so a failed switch is counted too.
                roads->switches << path;
                return roads->switch_works;
            }};
}

GameCharacterAppearance record(const QString& id)
{
    GameCharacterAppearance appearance;
    appearance.appearance_id = id;
    appearance.display_name = id;
    return appearance;
}

// Male comes first, and the tests that open with this list and no draft expect male to be selected
// at the start.
Appearances both()
{
    return {record("male"), record("female")};
}

}  // namespace

// Qt Test runs the private slots; a slot with a matching _data slot runs once per row. The plain
// private methods above the slots are helpers and are not run as tests.
class CharacterCreationScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ApiHarness> _api;
    std::unique_ptr<PageHarness> _harness;
    std::shared_ptr<Roads> _roads;
    // Set by open(), which must run before control() or another helper that reads the screen.
    character_creation_screen* _screen = nullptr;
    GameFloatingTip* _tips = nullptr;

    // May be called twice in one test: the second call puts a new screen on the same session,
    // which is how restoring a draft is checked.
    void open(const Appearances& appearances = both())
    {
        _screen = _harness->set_page(
            new character_creation_screen(character_creation_screen::Settings{appearances}, navigation_of(_roads)));
        _harness->show();
    }
    // Aborts through qFatal when the name or type does not match, so callers can use the result
    // without a null check. QVERIFY would not compile here, because it expands to a return without
    // a value.
    template <typename T>
    T* control(const char* name) const
    {
        T* found = _screen->findChild<T*>(name);
        if (found == nullptr) {
            qFatal("missing control %s", name);
        }
        return found;
    }
    QLineEdit* name_field() const { return control<QLineEdit>("NameInput"); }
    ink_creation_button* create_button() const { return control<ink_creation_button>("CreateCharacterButton"); }
    QPushButton* back_button() const { return control<QPushButton>("BackButton"); }
    GameCharacterPrism* prism() const { return control<GameCharacterPrism>("CharacterPrism"); }
    GameClientSession* session() const { return _api->session.get(); }

    // Joins the tips on display with those still queued. Comparing the whole list therefore also
    // catches a second message that has not appeared yet.
    QStringList toasts() const
    {
        QStringList all;
        for (const GameFloatingTipItem* item : _tips->visible_tips()) {
            all << item->message();
        }
        return all + _tips->pending_texts();
    }
    void sign_in_and_choose()
    {
        _api->sign_in();
        session()->select_server("s1");
    }
    // x and y are fractions of the prism's size: on a prism 400 wide, 0.75 gives pixel 300. The
    // point is mapped to the host because the harness taps in host coordinates. The tests use the
    // left half for male and the right half for female.
    void tap_face(double x, double y)
    {
        GameCharacterPrism* face = prism();
        _harness->tap(face->mapTo(_harness->host(), QPoint(qRound(x * face->width()), qRound(y * face->height()))));
    }
    void create(const QString& name)
    {
        name_field()->setText(name);
        create_button()->click();
    }
    // A failing check returns only from this helper. The test is marked as failed, but the calling
    // slot carries on with its next line.
    void expect_editing() const
    {
        QVERIFY(!_screen->leaving());
        QVERIFY(create_button()->isEnabled());
        QVERIFY(back_button()->isEnabled());
        QVERIFY(!name_field()->isReadOnly());
        QCOMPARE(create_button()->text(), QString("创建角色"));
    }

private Q_SLOTS:
    // Runs before each test function and each data row. The page harness has to exist before the
    // tips, which are created on its host.
    void init()
    {
        _api = std::make_unique<ApiHarness>();
        _harness = std::make_unique<PageHarness>();
        _roads = std::make_shared<Roads>();
        _tips = new GameFloatingTip(_harness->host());
        GameFloatingTip::install_global(_tips);
    }

    // Runs after a failed test as well, so a platform or safe area set by one test does not leak
    // into the next.
    void cleanup()
    {
        // Cleared while the tips' host still exists, so the global pointer does not outlast the
        // harness.
        GameFloatingTip::install_global(nullptr);
        PlatformInfo::reset();
        safe_area::set_report(std::nullopt);
        // The page goes before the API harness, which holds the session the screen works with.
        _harness.reset();
        _api.reset();
    }

    // An empty problem means that the name is accepted. The rows also fix the order of the rules:
    // emptiness first, then length, then the kind of characters.
    void name_rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << ""
                               << "请输入角色姓名";
        QTest::newRow("one character") << "李"
                                       << "角色姓名需要2～12个字";
        // Thirteen is one over the limit; the next row, with twelve, is the longest name accepted.
        QTest::newRow("thirteen characters") << "一二三四五六七八九十百千万"
                                             << "角色姓名需要2～12个字";
        QTest::newRow("twelve characters") << "一二三四五六七八九十百千"
                                           << "";
        QTest::newRow("two letters") << "Li"
                                     << "";
        // Counted in characters, not UTF-16 units: one emoji is one (too short), six are six
        // (then refused as symbols), and a character outside the basic plane counts once.
        QTest::newRow("one emoji") << "😀"
                                   << "角色姓名需要2～12个字";
        QTest::newRow("six emoji") << "😀😀😀😀😀😀"
                                   << "姓名只能包含汉字、字母或数字";
        // Two characters that take four UTF-16 units, just enough for the minimum of two.
        QTest::newRow("rare character pair") << "𠀀𠀁"
                                             << "";
        // Seven and six make thirteen characters, one too many, although QString::size() would
        // report 20.
        QTest::newRow("seven rare characters with six letters") << "𠀀𠀁𠀂𠀃𠀄𠀅𠀆abcdef"
                                                                << "角色姓名需要2～12个字";
        // Three characters pass the length rule, so the full-width exclamation mark is what gets
        // refused.
        QTest::newRow("punctuation") << "李白！"
                                     << "姓名只能包含汉字、字母或数字";
        QTest::newRow("inner space") << "李 白"
                                     << "姓名只能包含汉字、字母或数字";
        QTest::newRow("emoji among letters") << "李白😀"
                                             << "姓名只能包含汉字、字母或数字";
        QTest::newRow("underscore") << "li_bai"
                                    << "姓名只能包含汉字、字母或数字";
        QTest::newRow("mixed scripts") << "李Bai42"
                                       << "";
        QTest::newRow("digits only") << "2024"
                                     << "";
        // Letters are not limited to Han and Latin; other scripts pass as well.
        QTest::newRow("cyrillic and kana") << "Иванさくら"
                                           << "";
        QTest::newRow("full-width digits") << "剑１２"
                                           << "";
    }

    // The rule is a static function, so neither a screen nor a login is needed.
    void name_rules()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(character_creation_screen::name_problem(name), problem);
    }

    // The first two rows break several rules at once, and the toast shows which check speaks
    // first: login, then appearance, then name. The rows with spaces show that trimming precedes
    // the name rules: " 李 " has three characters but is judged as one.
    void checks_run_in_order_data()
    {
        QTest::addColumn<bool>("signed_in");
        QTest::addColumn<bool>("with_records");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no login before anything") << false << false << ""
                                                  << "请先登录并选择服务器";
        QTest::newRow("no appearance before the name") << true << false << ""
                                                       << "请选择角色外观";
        QTest::newRow("empty after trimming") << true << true << "   "
                                              << "请输入角色姓名";
        QTest::newRow("one character after trimming") << true << true << " 李 "
                                                      << "角色姓名需要2～12个字";
        QTest::newRow("symbols") << true << true << "李#白"
                                 << "姓名只能包含汉字、字母或数字";
    }

    void checks_run_in_order()
    {
        QFETCH(bool, signed_in);
        QFETCH(bool, with_records);
        QFETCH(QString, name);
        QFETCH(QString, toast);
        if (signed_in) {
            sign_in_and_choose();
        }
        // Without records the list holds one empty entry; it is not an empty list.
        open(with_records ? both() : Appearances{std::nullopt});
        create(name);
        QCOMPARE(toasts(), QStringList{toast});
        // A refusal has to happen before anything reaches the server.
        QVERIFY(_api->api.creation_request_ids().isEmpty());
        expect_editing();
    }

    void creation_sends_the_trimmed_name_and_opens_the_play_screen()
    {
        sign_in_and_choose();
        open();
        tap_face(0.75, 0.6);
        create("  李Bai  ");
        // From here to the read-only check the event loop has not run since the click, so the form
        // is seen while the request is still under way.
        QCOMPARE(name_field()->text(), QString("李Bai"));
        QCOMPARE(create_button()->text(), QString("正在创建…"));
        QVERIFY(_screen->leaving());
        QVERIFY(!back_button()->isEnabled());
        QVERIFY(name_field()->isReadOnly());
        // Runs the event loop until the reply has arrived and the screen has asked for the play
        // scene.
        QTRY_COMPARE(_roads->loads, QStringList{GameClientSession::MAIN_GAME_SCENE});
        const QJsonObject body = QJsonDocument::fromJson(_api->last_request("/api/v1/characters").body).object();
        QCOMPARE(body.value("name").toString(), QString("李Bai"));
        QCOMPARE(body.value("appearance_id").toString(), QString("female"));
        QVERIFY(session()->has_character());
        QCOMPARE(create_button()->text(), QString("创建角色"));
    }

    // Tries three triggers in a row: two clicks and the field's Return signal. Waiting for the
    // load first means that the creation has finished before the requests are counted.
    void a_double_press_sends_one_request()
    {
        sign_in_and_choose();
        open();
        create("剑仙");
        create_button()->click();
        QMetaObject::invokeMethod(name_field(), "returnPressed");
        QTRY_COMPARE(_roads->loads.size(), 1);
        QCOMPARE(_api->api.creation_request_ids().size(), 1);
    }

    void a_failed_creation_reopens_the_form_and_the_retry_repeats_its_id()
    {
        sign_in_and_choose();
        open();
        // Scripted for one request only, so the retry further down reaches the real handler.
        _api->api.fail_next("POST", "/characters", FixtureApi::Failure::server_error);
        create("剑仙");
        QTRY_VERIFY(!_screen->leaving());
        expect_editing();
        QCOMPARE(toasts().size(), 1);
        // Only the ending is checked, which leaves the first part of the message free to change.
        QVERIFY2(toasts().first().endsWith("请重试"), qPrintable(toasts().first()));
        QVERIFY(_roads->loads.isEmpty());
        create_button()->click();
        QTRY_COMPARE(_roads->loads.size(), 1);
        const QStringList ids = _api->api.creation_request_ids();
        QCOMPARE(ids.size(), 1);
        // The scripted failure answered before the handler saw the id: read it from the
        // requests the server recorded instead.
        const QList<RecordedRequest> sent = _api->server.requests_to("/api/v1/characters");
        QCOMPARE(sent.size(), 2);
        const auto id_of = [](const RecordedRequest& request) {
            return QJsonDocument::fromJson(request.body).object().value("request_id").toString();
        };
        // Both attempts must carry one request id, and the next line ties it to the id the handler
        // saw on the retry.
        QCOMPARE(id_of(sent[0]), id_of(sent[1]));
        QCOMPARE(id_of(sent[1]), ids.first());
    }

    // The prism's turn, the press feedback of the touch layer and the refused press animate
    // only the drawing; none of them may make Qt warn while the screen paints.
    void presses_and_turns_animate_quietly()
    {
        // The pattern matches every warning, so a single one raised while painting fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
        mobile_ui touch_layer(FrameClock::instance());
        sign_in_and_choose();
        open(character_creation_screen::Settings::standard().appearances);
        for (const double x : {0.25, 0.75, 0.25}) {
            tap_face(x, 0.5);
            // Twenty frames of 0.02 seconds cover 0.4 seconds of the turn. repaint() paints at
            // once, while update() would wait for the event loop, so each frame is really drawn.
            for (int frame = 0; frame < 20; ++frame) {
                _harness->step_frames(1, 0.02);
                _harness->host()->repaint();
            }
        }
        name_field()->clear();
        // The casts give both buttons one type, which the braced list needs.
        for (QWidget* pressed : {static_cast<QWidget*>(create_button()), static_cast<QWidget*>(back_button())}) {
            const QPoint centre = pressed->mapTo(_harness->host(), pressed->rect().center());
            _harness->press(centre);
            _harness->step_frames(4, 0.02);
            _harness->host()->repaint();
            // Moving off before the release: the press ends without a click.
            _harness->release(QPoint(2, _harness->host()->height() - 2));
            for (int frame = 0; frame < 20; ++frame) {
                _harness->step_frames(1, 0.02);
                _harness->host()->repaint();
            }
        }
        // The back button was pressed but released elsewhere, so no switch may have been
        // requested.
        QVERIFY(_roads->switches.isEmpty());
    }

    // The session's signal already produces one tip through the connection below. The screen must
    // add none of its own, or the final comparison would find two.
    void an_expired_login_is_announced_once()
    {
        sign_in_and_choose();
        // The application's own announcement of an ended login.
        QObject::connect(session(), &GameClientSession::session_expired, _tips,
                         [this](const QString& message) { _tips->show_tip(message); });
        open();
        _api->api.fail_next("POST", "/characters", FixtureApi::Failure::unauthorized);
        create("剑仙");
        QTRY_VERIFY(!_screen->leaving());
        QVERIFY(!session()->has_account());
        QCOMPARE(toasts(), QStringList{"登录已失效，请重新登录"});
    }

    // The creation succeeds on the server and only the step to the play screen fails. The second
    // press sends the creation again with the same id, which is why the handler sees two equal
    // ids.
    void a_play_screen_that_cannot_open_keeps_the_character()
    {
        sign_in_and_choose();
        open();
        _roads->load_opens = false;
        create("剑仙");
        QTRY_COMPARE(_roads->loads.size(), 1);
        // No waiting is needed: record_load() does not suspend, so the screen has its answer in
        // the same pass that recorded the path.
        QCOMPARE(toasts(), QStringList{"无法打开主游戏界面，请重试"});
        expect_editing();
        QVERIFY(session()->has_character());
        _roads->load_opens = true;
        create_button()->click();
        QTRY_COMPARE(_roads->loads.size(), 2);
        const QStringList ids = _api->api.creation_request_ids();
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids[0], ids[1]);
    }

    void the_draft_is_kept_and_restored()
    {
        sign_in_and_choose();
        open();
        tap_face(0.75, 0.6);
        name_field()->setText("半成");
        QCOMPARE(session()->character_draft_appearance, QString("female"));
        QCOMPARE(session()->character_draft_name, QString("半成"));
        // A new screen on the same session has to pick up both the name and the appearance.
        open();
        QCOMPARE(name_field()->text(), QString("半成"));
        QCOMPARE(_screen->selected()->appearance_id, QString("female"));
        // A restored choice is shown directly: the mix is already 1.0 for female and no turn is
        // running.
        QCOMPARE(prism()->mix(), 1.0);
        QVERIFY(!prism()->turning());
    }

    void a_later_selection_turns_the_prism()
    {
        sign_in_and_choose();
        open();
        QCOMPARE(_screen->selected()->appearance_id, QString("male"));
        QVERIFY(!prism()->turning());
        prism()->setFocus();
        QTest::keyClick(prism(), Qt::Key_Right);
        QCOMPARE(_screen->selected()->appearance_id, QString("female"));
        // Checked before a frame is stepped, so the turn must begin with the key press itself.
        QVERIFY(prism()->turning());
    }

    // The second entry is empty, so a tap on the right half must change neither the screen's
    // selection nor the prism's.
    void a_missing_female_record_leaves_its_face_inert()
    {
        sign_in_and_choose();
        open(Appearances{record("male"), std::nullopt});
        tap_face(0.75, 0.6);
        QCOMPARE(_screen->selected()->appearance_id, QString("male"));
        QCOMPARE(prism()->selected_id(), QString("male"));
        QVERIFY(prism()->portrait(GameCharacterPrism::FEMALE).isNull());
    }

    // The record sits at index 0 but has the id "female", so the face follows from the id and not
    // from the position in the list.
    void only_a_female_record_starts_female()
    {
        open(Appearances{record("female")});
        QCOMPARE(_screen->selected()->appearance_id, QString("female"));
        QCOMPARE(prism()->mix(), 1.0);
    }

    void back_and_escape_return_to_server_selection_data()
    {
        QTest::addColumn<bool>("by_key");
        QTest::newRow("button") << false;
        QTest::newRow("escape") << true;
    }

    // Both ways out share the same checks. The Escape key goes to the name field, so typing must
    // not keep the screen from seeing it.
    void back_and_escape_return_to_server_selection()
    {
        QFETCH(bool, by_key);
        sign_in_and_choose();
        open();
        name_field()->setText("未完");
        name_field()->setFocus();
        if (by_key) {
            QTest::keyClick(name_field(), Qt::Key_Escape);
        } else {
            back_button()->click();
        }
        QCOMPARE(_roads->switches, QStringList{GameClientSession::SERVER_SELECTION_SCENE});
        QVERIFY(_screen->leaving());
        QVERIFY(!create_button()->isEnabled());
        QCOMPARE(session()->character_draft_name, QString("未完"));
        // A second back while leaving starts nothing.
        back_button()->click();
        QCOMPARE(_roads->switches.size(), 1);
    }

    void a_failed_switch_back_reopens_the_screen()
    {
        open();
        _roads->switch_works = false;
        back_button()->click();
        // The switch callback answers with a plain bool, so the failure is visible straight after
        // the click.
        QCOMPARE(toasts(), QStringList{"返回选服失败，请重试"});
        QVERIFY(!_screen->leaving());
        QVERIFY(back_button()->isEnabled());
        QVERIFY(create_button()->isEnabled());
    }

    void the_open_dialog_refuses_everything()
    {
        sign_in_and_choose();
        open();
        control<GameNoticeDialog>("NoticeDialog")->open_notice("公告", "暂无公告内容。");
        back_button()->click();
        create("剑仙");
        // Calls the prism's notification directly, without a tap that the dialog could catch, so
        // the refusal has to come from the screen.
        prism()->appearance_selected("female");
        QVERIFY(_roads->switches.isEmpty());
        QVERIFY(_api->api.creation_request_ids().isEmpty());
        QCOMPARE(_screen->selected()->appearance_id, QString("male"));
    }

    void a_reply_after_the_screen_left_is_ignored()
    {
        sign_in_and_choose();
        open();
        create("剑仙");
        // Replaces the page while the request is still open. From here on the test uses only the
        // session and Roads, not the old screen.
        _harness->set_page(new QWidget);
        // The client object holds the character once the reply is in; the screen's own
        // continuation runs right after it.
        QTRY_VERIFY(session()->has_character());
        PageHarness::deliver_posted_events();
        QVERIFY(_roads->loads.isEmpty());
    }

    // Focus starts on the back button, so the first Tab goes to the prism and the fourth returns
    // to the start, which shows that the ring is closed. One Backtab then steps back to the create
    // button.
    void focus_ring()
    {
        open();
        _harness->step_frames(1);
        QCOMPARE(QApplication::focusWidget(), back_button());
        const QList<QWidget*> ring{prism(), name_field(), create_button(), back_button()};
        for (QWidget* next : ring) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), create_button());
    }

    // The safe rectangle leaves 10 left, 40 on top, 360 - 350 = 10 right and 640 - 620 = 20 at the
    // bottom. Doubled and added to the base margin of 24, that gives 44, 104, 44 and 64. On
    // desktop the same report must have no effect.
    void margins_follow_the_safe_area_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<QMargins>("margins");
        // A window of 360 x 640 for a view of 720 x 1280: every inset counts twice.
        QTest::newRow("android") << int(PlatformInfo::Os::Android) << QMargins(24 + 20, 24 + 80, 24 + 20, 24 + 40);
        QTest::newRow("desktop") << int(PlatformInfo::Os::Desktop) << QMargins(24, 24, 24, 24);
    }

    void margins_follow_the_safe_area()
    {
        QFETCH(int, os);
        QFETCH(QMargins, margins);
        PlatformInfo::set_os(PlatformInfo::Os(os));
        safe_area::set_report(safe_area::Report{QRect(10, 40, 340, 580), QRect(0, 0, 360, 640)});
        open();
        // The view becomes twice the size of the reported window, which is where the factor of two
        // comes from.
        _harness->resize(QSize(720, 1280));
        QCOMPARE(control<QWidget>("SafeArea")->layout()->contentsMargins(), margins);
    }

    void render_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::newRow("male") << "male";
        QTest::newRow("female") << "female";
    }

    void render()
    {
        QFETCH(QString, appearance);
        sign_in_and_choose();
        // Stored before open(), so the screen starts with this appearance and name and needs no
        // tap or typing.
        session()->remember_character_draft(appearance, "青云子");
        open(character_creation_screen::Settings::standard().appearances);
        _harness->step_seconds(0.5);
        // The harness returns a list of strings, and an empty one is the pass. Each row writes its
        // own file, such as creation_screen_male.png.
        QCOMPARE(_harness->save_checked_png(QString("creation_screen_%1.png").arg(appearance)), QStringList());
    }
};

// Supplies main() with an application object, which widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(CharacterCreationScreenTest)
#include "character_creation_screen_test.moc"
