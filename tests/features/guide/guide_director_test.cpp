/*
 * Runs a guide_director over a scripted play screen whose facts and control rectangles the tests
 * set by hand, then reads the result from the overlay, the ring flag and the collected tips. Time
 * passes only when _step moves the frame clock, while _set_game delivers a new snapshot at once.
 * _make stands for entering the game with a character: director, scene and state are new, but the
 * preferences file stays, which is how the tests see what is remembered for each character. init
 * deletes that file, so no test starts with another's choices.
 */
#include "features/guide/guide_director.h"
#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "features/guide/guide_overlay.h"
#include "features/guide/guide_texts.h"
#include "support/page_harness.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/guide_scene.h"
#include "ui/touch/raw_input_reader.h"
#include "ui/touch/raw_input_router.h"

#include <QHash>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The play screen as the test sets it: facts and control rectangles by hand.
class scripted_scene : public guide_scene {
public:
    scripted_scene(QWidget* host, FrameClock& clock) : _host(host), _clock(clock) {}

    guide_facts facts;
    QHash<QString, QRect> controls;
    bool ring = false;
    QStringList tips;

    QWidget* host() const override { return _host; }
    QWidget* safe_area() const override { return nullptr; }
    FrameClock& clock() const override { return _clock; }
    // Copies field by field instead of assigning the whole struct, so whatever else the caller has
    // put in its facts stays as it was.
    void read(guide_facts& into) const override
    {
        into.connected = facts.connected;
        into.alive = facts.alive;
        into.dialog_shown = facts.dialog_shown;
        into.landscape = facts.landscape;
        into.page = facts.page;
        into.guide_point = facts.guide_point;
    }
    // No value means the control is not on the screen at the moment; that is what makes the
    // director turn to its fallback.
    std::optional<QRect> find(const QString& name) const override
    {
        return controls.contains(name) ? std::optional<QRect>(controls.value(name)) : std::nullopt;
    }
    void set_guide_ring(bool enabled) override { ring = enabled; }
    void show_tip(const QString& tip) override { tips << tip; }

private:
    QWidget* _host;
    FrameClock& _clock;
};

// A HUD control of the screen that reads touches in the first pass.
class hud_reader : public QWidget, public raw_input_reader {
public:
    // Stands for the controls under the guide: the tests ask the input router whether it still
    // receives touches.
    explicit hud_reader(QWidget* parent) : QWidget(parent), raw_input_reader(this) {}
};

// The target is always 1, so current 0 is a quest in progress and current 1 one that is ready to
// be claimed.
QJsonObject quest(const QString& id, int current = 0)
{
    return {{"id", id}, {"current", current}, {"target", 1}, {"action", "前往光圈"}};
}

const QRect QUEST_BUTTON(40, 900, 120, 48);

}  // namespace

// The guide director over a scripted screen: when it points, the one-time hints, skipping and
// resuming kept per character, and the input of the screen given back on every way out.
class GuideDirectorTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Lives as long as the test object, since every scene keeps a reference to it.
    FrameClock _clock;
    std::unique_ptr<PageHarness> _window;
    std::shared_ptr<GamePlayerState> _state;
    // Belongs to the director once configured, so it is valid only until that director is deleted;
    // _make replaces both.
    scripted_scene* _scene = nullptr;
    guide_director* _director = nullptr;
    hud_reader* _hud = nullptr;

    // One file serves all characters, so keeping them apart is up to what the director writes in
    // it.
    QString _path() const { return _dir.filePath("guide_preferences"); }

    void _set_game(const QJsonArray& quests, bool protected_ = true)
    {
        _state->game = GameSnapshot::from_json({{"quests", quests}, {"tutorial_protected", protected_}});
        // Assigning the snapshot field notifies nobody, so the signal has to be emitted by hand.
        Q_EMIT _state->game_changed();
    }

    guide_director* _make(const QString& character_id)
    {
        // The old director goes before its successor is made, so two of them never work on the
        // same host and file. On the first call the pointer is null, which delete accepts.
        delete _director;
        _state = std::make_shared<GamePlayerState>();
        _state->character_id = character_id;
        _state->game = GameSnapshot::from_json(
            {{"quests", QJsonArray{quest("guide_equip"), quest("guide_depart")}}, {"tutorial_protected", true}});
        auto scene = std::make_unique<scripted_scene>(_window->host(), _clock);
        // The plain pointer is taken before the move below, which leaves the unique_ptr empty.
        _scene = scene.get();
        _scene->facts.connected = true;
        _scene->controls.insert("QuestButton", QUEST_BUTTON);
        _scene->controls.insert("WorldTab", {0, 1200, 144, 80});
        _director = new guide_director(_window->host());
        // Comes after the facts and controls are set: the tests expect the overlay to point
        // correctly right away, without a clock step.
        _director->configure_scene(std::move(scene), _state, _path());
        return _director;
    }

    void _step(double seconds)
    {
        // Moves in ticks of 0.02 seconds. The small margin absorbs rounding in the sum, so 0.10
        // gives five ticks and not a sixth.
        for (double done = 0; done < seconds - 1e-9; done += 0.02) _clock.step(0.02);
        PageHarness::deliver_posted_events();
    }

    bool _hud_reads() const { return raw_input_router::instance().reading(_hud); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(_dir.isValid());
        // The directory is shared by all tests, so pauses and hints seen earlier, also in a
        // previous data row, have to be removed before _make reads the file.
        QFile::remove(_path());
        _window = std::make_unique<PageHarness>();
        _window->set_page(new QWidget);
        _hud = new hud_reader(_window->page());
        _window->show();
        _make("c1");
    }

    void cleanup()
    {
        // The director is a child of the window's host, so it must go before the window. Clearing
        // the pointer keeps the next _make from deleting it a second time.
        delete _director;
        _director = nullptr;
        _window.reset();
    }

    void it_points_at_the_fallback_and_looks_again_every_012_seconds()
    {
        QVERIFY(_director->overlay()->isVisible());
        // The quest wants a weapon, but no "tag:weapon" control exists yet, so the quest button is
        // the fallback.
        QCOMPARE(_director->overlay()->target_rect(), QUEST_BUTTON);
        QVERIFY(_director->interaction_locked());
        _scene->controls.insert("tag:weapon", {20, 300, 100, 100});
        // 0.10 seconds is just short of the next look, so the old target stays; the next 0.04
        // bring the total to 0.14 and the weapon is found.
        _step(0.10);
        QCOMPARE(_director->overlay()->target_rect(), QUEST_BUTTON);
        _step(0.04);
        QCOMPARE(_director->overlay()->target_rect(), QRect(20, 300, 100, 100));
        // A snapshot change looks at once.
        _set_game({quest("guide_equip", 1)});
        // The quest is complete now, so the guide returns to the quest button to have it claimed,
        // although the weapon is still on the screen.
        QCOMPARE(_director->overlay()->target_rect(), QUEST_BUTTON);
        QCOMPARE(_director->pointing().caption_key, QString(guide_texts::CLAIM));
    }

    void the_ring_follows_its_own_rule_and_the_stick_hole_unlocks()
    {
        // Without tutorial protection the ring still marks the place to go, but nothing covers or
        // locks the screen.
        _set_game({quest("guide_move")}, false);
        QVERIFY(_scene->ring);
        QVERIFY(_director->overlay()->isHidden());
        QVERIFY(!_director->interaction_locked());
        _scene->facts.landscape = true;
        _scene->facts.guide_point = {0.5, 0.5};
        _scene->controls.insert("BattleInput", {0, 0, 1600, 900});
        _scene->controls.insert("joystick", {40, 500, 300, 300});
        _set_game({quest("guide_move")}, true);
        QVERIFY(_director->overlay()->isVisible());
        QCOMPARE(_director->overlay()->secondary_rect(), QRect(40, 500, 300, 300));
        // The overlay is visible but must not lock here: the player has to use the stick to finish
        // this step.
        QVERIFY(!_director->interaction_locked());
        _set_game({quest("guide_move", 1)});
        QVERIFY(!_scene->ring);
        _scene->facts.alive = false;
        // Changing a fact by hand sends no signal, so the clock must pass the 0.12 seconds to the
        // next look.
        _step(0.2);
        QVERIFY(_director->overlay()->isHidden());
    }

    void hints_come_once_per_character_and_only_on_the_tutorial_line()
    {
        _director->explain("inventory");
        _director->explain("inventory");
        _director->explain("unknown_feature");
        // One tip from three calls: the repeated feature is silent, and so is one that has no
        // hint.
        QCOMPARE(_scene->tips, QStringList{guide_texts::hint("inventory")});
        // With only an ordinary quest left the character is off the tutorial line, so the map hint
        // does not come.
        _set_game({quest("hunt5")});
        _director->explain("map");
        QCOMPARE(_scene->tips.size(), 1);
        // The new scene starts with an empty tip list, so a single entry shows that c2 gets its
        // own first hint. Back on c1 the list stays empty because the file remembers.
        _make("c2");
        _director->explain("inventory");
        QCOMPARE(_scene->tips, QStringList{guide_texts::hint("inventory")});
        _make("c1");
        _director->explain("inventory");
        QVERIFY(_scene->tips.isEmpty());
    }

    void skipping_pauses_this_character_only_and_resume_brings_it_back()
    {
        QSignalSpy skip(_director->overlay(), &guide_overlay::skip_requested);
        // Emitted directly in place of a press on the overlay's skip control.
        Q_EMIT _director->overlay()->skip_requested();
        GameNoticeDialog* dialog = _director->skip_dialog();
        QVERIFY(dialog && dialog->shown());
        QVERIFY(_director->overlay()->confirming());
        dialog->findChild<QPushButton*>("GuideConfirmSkipButton")->click();
        PageHarness::deliver_posted_events();
        QVERIFY(_director->paused());
        QVERIFY(_director->overlay()->isHidden());
        QVERIFY(!_scene->ring);
        // A paused guide gives no hints either, even for a feature not explained before.
        _director->explain("map");
        QVERIFY(_scene->tips.isEmpty());
        // Skipping again while paused does nothing.
        Q_EMIT _director->overlay()->skip_requested();
        QVERIFY(!_director->skip_dialog());

        // The same character on a new director: the pause can only have come from the file.
        _make("c1");
        QVERIFY(_director->paused());
        QVERIFY(_director->overlay()->isHidden());
        _make("c2");
        QVERIFY(!_director->paused());
        QVERIFY(_director->overlay()->isVisible());
        _make("c1");
        _director->resume();
        QVERIFY(_director->overlay()->isVisible());
        // Resuming must be written to the file as well, or the guide would be paused again at the
        // next start.
        _make("c1");
        QVERIFY(!_director->paused());
    }

    void input_comes_back_on_every_way_out_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("continue") << "continue";
        QTest::newRow("confirm") << "confirm";
        QTest::newRow("close button") << "close";
        QTest::newRow("back key") << "back";
        QTest::newRow("tap outside") << "outside";
        QTest::newRow("the screen goes") << "destroy";
    }
    void input_comes_back_on_every_way_out()
    {
        QFETCH(QString, way);
        QVERIFY(_hud_reads());
        Q_EMIT _director->overlay()->skip_requested();
        GameNoticeDialog* dialog = _director->skip_dialog();
        QVERIFY(dialog);
        // While the dialog is open the overlay alone reads raw touches; the control beneath must
        // not react to a tap meant for the dialog.
        QVERIFY(!_hud_reads());
        QVERIFY(raw_input_router::instance().reading(_director->overlay()));
        _window->step_frames(3);
        if (way == "continue") dialog->findChild<QPushButton*>("GuideContinueButton")->click();
        if (way == "confirm") dialog->findChild<QPushButton*>("GuideConfirmSkipButton")->click();
        if (way == "close") dialog->close_notice();
        if (way == "back") _window->key(Qt::Key_Escape);
        if (way == "outside") _window->tap(QPoint(20, 20));
        // The director is deleted with its dialog still open. Input has to be back as soon as
        // delete returns, without waiting for posted events; the checks after this block need a
        // director, hence the early return.
        if (way == "destroy") {
            delete _director;
            _director = nullptr;
            QVERIFY(_hud_reads());
            return;
        }
        PageHarness::deliver_posted_events();
        QVERIFY(!_director->skip_dialog());
        QVERIFY(_hud_reads());
        QVERIFY(!_director->overlay()->confirming());
        // Only the confirm button pauses the guide; closing, back and a tap outside all count as
        // continuing.
        QCOMPARE(_director->paused(), way == "confirm");
        QCOMPARE(_director->overlay()->isVisible(), way != "confirm");
    }

    void the_spotlight_stays_as_it_was_while_the_skip_dialog_is_open()
    {
        Q_EMIT _director->overlay()->skip_requested();
        _scene->controls.insert("tag:weapon", {20, 300, 100, 100});
        // Half a second covers several looks, yet the new weapon control must not move the
        // spotlight behind the dialog.
        _step(0.5);
        QCOMPARE(_director->overlay()->target_rect(), QUEST_BUTTON);
        QVERIFY(_director->overlay()->isVisible());
        // A second request while the dialog is open must leave one that can still be answered.
        Q_EMIT _director->overlay()->skip_requested();
        _director->skip_dialog()->findChild<QPushButton*>("GuideContinueButton")->click();
        // The guide looks again as soon as the dialog is dismissed; no clock step comes in
        // between.
        QCOMPARE(_director->overlay()->target_rect(), QRect(20, 300, 100, 100));
    }
};

QTEST_MAIN(GuideDirectorTest)
#include "guide_director_test.moc"
