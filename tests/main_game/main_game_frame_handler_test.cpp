/*
 * Pushes JSON frames through a fixture world into a running play screen and checks what they
 * change in the player model, the combat HUD, the dialogs and the chat sheet. Four screen parts
 * are replaced by small recording classes, so that a test can read what the screen told them.
 * init() builds a new harness and screen for each test and data row, and cleanup() deletes the
 * harness. push() returns after the stream has announced a frame, so checks can follow it
 * directly. Clicks and signals drive the opposite direction, where the commands sent are caught
 * with signal spies.
 */
#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/world_frame.h"
#include "hud/combat/combat_buff_strip.h"
#include "hud/combat/combat_unit_frame.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_screen.h"
#include "main_game/modes/main_game_modes.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "support/render_check.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/combo_counter_hook.h"
#include "ui/parts/death_panel_shell.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/text/hud_text.h"
#include "world/game_world_presenter.h"

#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// A death panel that shows itself whenever it is told the own unit is down, as the real one does.
class RecordingDeathPanel : public death_panel_shell {
public:
    using death_panel_shell::death_panel_shell;
    void update_status(const WorldEntity& own, const QJsonObject&, qint64, bool) override
    {
        // Counted before the visibility is set, so a test can tell a panel that was updated and
        // then hidden from one that was never updated.
        ++updates;
        // Looks at the own state alone and knows nothing of trials or arena rounds. Hiding the
        // panel there is left to the code that calls it.
        setVisible(own.state() == "dead");
    }
    int updates = 0;
};

// A landscape HUD with holders for the PvP button and the buff strip, and places for the
// target frame and the marquee; it records what the frame handler hands it.
class RecordingLandscapeHud : public landscape_hud_shell {
public:
    // The two hosts already exist when this body runs, because their member initialisers come
    // first. They are children of the HUD, which deletes them.
    explicit RecordingLandscapeHud(QWidget* parent) : landscape_hud_shell(parent)
    {
        _mode_host->setObjectName("LandscapeModeHost");
        _buff_host->setObjectName("LandscapeBuffHost");
        _buff_host->setGeometry(20, 300, 400, 60);
    }
    // The target and announcement places are fixed numbers, independent of the HUD's size.
    QRect target_rect() const override { return {200, 20, 400, 80}; }
    QRect announcement_rect() const override { return {200, 110, 400, 32}; }
    QWidget* combat_mode_host() const override { return _mode_host; }
    QWidget* buff_host() const override { return _buff_host; }
    void update_character(const WorldEntity& own, const QString&, const QString&) override { character = own.id(); }
    void update_minimap(const QJsonObject&, const WorldEntity&, const QHash<QString, WorldEntity>&,
                        const QSet<QString>&) override
    {
        ++minimaps;
    }
    // Keeps the second argument only, the time between attacks, which the landscape test compares
    // with the attack speed.
    void set_attack_cooldown(double, double interval) override { attack_interval = interval; }

    QString character;
    // Counts the calls, so a test can see that a frame left the minimap alone.
    int minimaps = 0;
    double attack_interval = 0.0;

private:
    QWidget* _mode_host = new QWidget(this);
    QWidget* _buff_host = new QWidget(this);
};

// A chat sheet that keeps its composer's text and records what it is told.
class RecordingSheet : public side_sheet_shell {
public:
    using side_sheet_shell::side_sheet_shell;
    // Replaces the text with the argument even when that is empty. Whatever the sheet held before
    // is lost unless the caller hands it back.
    void open_chat(const QString& channel, const QString& unsent_text) override
    {
        opened_channel = channel;
        text = unsent_text;
        show();
    }
    void update_chat(const QStringList&, const QString& channel) override { shown_channel = channel; }
    // Hides the sheet without touching the text. Only clear_input and open_chat change it from the
    // screen's side.
    void dismiss() override { hide(); }
    // An empty kind stands for a closed sheet, so the answer follows the visibility and needs no
    // flag of its own.
    QString kind() const override { return isVisible() ? "chat" : QString(); }
    QString input_text() const override { return text; }
    void clear_input() override { text.clear(); }

    QString opened_channel;
    QString shown_channel;
    QString text;
};

// The combo counter hears each frame after the screen's frame handler: it notes whether the
// game modes had looked at the frame by then (the trial bar shows for a trial).
class ProbeCombo : public combo_counter_hook {
public:
    using combo_counter_hook::combo_counter_hook;
    void on_frame(const WorldFrame& frame) override
    {
        // Frames without a trial, or with an empty one, add no entry. A test can therefore compare
        // the whole list with the trial frames it pushed.
        if (!frame.trial || frame.trial->isEmpty()) return;
        // The modes are looked up at each trial frame and may be missing, in which case the entry
        // is false. isHidden() reads the bar's own flag, so a hidden ancestor does not count
        // against it.
        const auto* modes = parent()->findChild<main_game_modes*>();
        trial_bar_shown << (modes && modes->trial_bar() && !modes->trial_bar()->isHidden());
    }
    // One entry for each frame that carried a trial.
    QList<bool> trial_bar_shown;
};

// Starts from the standard parts and replaces four factories, so the rest of the screen is the
// usual one. The static_casts in the tests rely on these factories: if one of them makes another
// type, the matching cast must change with it.
main_game_parts with_death_panel()
{
    main_game_parts parts = main_game_parts::standard();
    parts.combo_counter = [](QObject* parent) { return new ProbeCombo(parent); };
    parts.death_panel = [](QWidget* parent) { return new RecordingDeathPanel(parent); };
    parts.landscape_hud = [](QWidget* parent) { return new RecordingLandscapeHud(parent); };
    parts.side_sheet = [](QWidget* parent) { return new RecordingSheet(parent); };
    return parts;
}

// Wraps changes to the own character as an update frame. For self "p1" and changes {"power": 600}
// it gives {"update": [{"power": 600, "entity_id": "p1"}]}. The id is inserted last and so
// replaces any entity_id among the changes.
QJsonObject own_update(const QString& self, const QJsonObject& changes)
{
    QJsonObject update = changes;
    update.insert("entity_id", self);
    return {{"update", QJsonArray{update}}};
}

}  // namespace

class MainGameFrameHandlerTest : public QObject {
    Q_OBJECT

    PlayScreenHarness* _harness = nullptr;
    // Set by init() from the current harness and used by the three helpers below, so these work
    // only between init() and cleanup().
    main_game_screen* _screen = nullptr;

    // Fetched from the presenter on each call instead of being stored, so it belongs to the screen
    // of the running test.
    GameWorldStream& stream() { return *_screen->presenter()->stream; }
    QString self() { return stream().self_id(); }
    combat_hud_layer& hud() { return *_screen->combat_hud(); }

    // Sends the frame and runs until the screen has handled a frame with that sequence.
    void push(const QJsonObject& frame)
    {
        bool seen = false;
        // Connected before the frame is pushed, so that its arrival cannot be missed.
        const auto connection = connect(&stream(), &GameWorldStream::frame_received, this, [&] { seen = true; });
        _harness->world->push(frame);
        QVERIFY(_harness->run_until([&] { return seen; }));
        // The lambda writes to a local variable of this call, so the connection has to go before
        // the next frame arrives.
        disconnect(connection);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a mode, a target or a
    // message from one test does not reach the next.
    void init()
    {
        _harness = new PlayScreenHarness;
        // The recording parts go in on entering, because the screen makes its parts from these
        // factories.
        _screen = _harness->enter({}, with_death_panel());
        _harness->entry.page.show();
        // Frames are pushed only once the screen is ready. Otherwise a check could meet a screen
        // that is still starting.
        QVERIFY(_harness->wait_until_ready(_screen));
    }
    void cleanup()
    {
        delete _harness;
        _harness = nullptr;
    }

    // The modes look at a frame inside the frame handler, before the combo counter hears it:
    // the frame that starts a trial shows its bar by then.
    void the_modes_look_before_the_combo_counter()
    {
        auto* combo = _screen->findChild<ProbeCombo*>();
        QVERIFY(combo);
        push({{"trial", QJsonObject{{"mode", "foundation"}, {"wave", 1}, {"waves", 3}}}});
        // A list of exactly one true says two things: one trial frame was heard, and the bar was
        // already showing at that moment.
        QCOMPARE(combo->trial_bar_shown, QList<bool>{true});
    }

    void a_skills_record_reaches_the_loadout_and_the_snapshot()
    {
        const QJsonObject skills{{"profession", "sword"},
                                 {"learned", QJsonObject{{"sword_strike", 1}}},
                                 {"active", QJsonArray{"sword_strike", "", "", "", ""}},
                                 {"passive", QJsonArray{"", "", "", "", ""}}};
        // The spy is set up before the push, since it records only what is emitted after its
        // construction.
        QSignalSpy changed(&_screen->state()->skills(), &GameSkillLoadout::changed);
        push({{"skills", skills}});
        QVERIFY(!changed.isEmpty());
        QCOMPARE(_screen->state()->skills().profession(), QString("sword"));
        const QJsonObject& snapshot = _harness->entry.api.session->character_snapshot;
        QCOMPARE(snapshot.value("profession").toString(), QString("sword"));
        // The snapshot keeps the record whole, empty slots included, and the profession at its top
        // level as well.
        QCOMPARE(snapshot.value("skills").toObject(), skills);
    }

    // Only a frame that can change the own attributes hands them to the player model.
    void a_position_delta_leaves_the_attributes_alone()
    {
        GamePlayerState& state = *_screen->state();
        const qint64 power = state.power;
        // The frame carries a new power beside the position, yet the model must keep the old one.
        // A position arrives with ordinary movement and is no reason to hand over the attributes.
        push(own_update(self(), {{"power", power + 500}, {"position", QJsonObject{{"x", 1010}, {"y", 1010}}}}));
        QCOMPARE(state.power, power);
        // Created after the first push, so it counts only the signals of the second frame.
        QSignalSpy changed(&state, &GamePlayerState::attributes_changed);
        push(own_update(self(), {{"attributes", QJsonObject{{"health", 640}, {"move_speed", 200}}}}));
        // The second frame does not mention power. The 500 come from the first one, which the
        // stream had kept with the own entity and which is now handed over with the rest.
        QCOMPARE(state.power, power + 500);
        QVERIFY(!changed.isEmpty());
    }

    void kills_are_told_except_a_field_boss()
    {
        const auto death = [this](const QString& target) {
            return QJsonObject{{"kind", "death"}, {"source", self()}, {"target", target}};
        };
        // The log may already hold lines from entering the world. mid(before) cuts these off and
        // leaves what the frame added.
        const int before = int(_screen->state()->get_system_messages().size());
        push({{"events", QJsonArray{death("monster:1"), death("fieldboss:1")}}});
        const QStringList lines = _screen->state()->get_system_messages().mid(before);
        // Two deaths give one line, the one for monster:1. The event carries ids only, so the name
        // has to come from the entity in the world.
        QCOMPARE(lines, QStringList{"击败了山林野狼"});
    }

    void the_pvp_button_shows_mode_and_red_name_and_hides_on_a_safe_map()
    {
        QPushButton* button = hud().pvp_button();
        // In portrait the button sits in the mode host of the battle view. The landscape test
        // below moves it elsewhere.
        QCOMPARE(button->parentWidget(), _screen->findChild<QWidget*>("CombatModeHost"));
        QCOMPARE(button->text(), QString("和平"));
        // Both parts of the caption come from this one update: pk_value 3 gives 红名3 and pvp true
        // gives 自由.
        push(own_update(self(), {{"pvp", true}, {"pk_value", 3}}));
        QCOMPARE(button->text(), QString("红名3 · 自由"));
        QVERIFY(button->styleSheet().contains("ff7777"));
        QVERIFY(button->isVisible());
        // The player model follows the same update as the button, so the two cannot show different
        // modes.
        QCOMPARE(_screen->state()->combat_mode, GamePlayerState::ALL);
        QSignalSpy sent(_harness->world, &FixtureWorld::command_received);
        button->click();
        // The command travels to the fixture world and arrives later, so the test has to run on
        // before reading it.
        QVERIFY(_harness->run_until([&] { return !sent.isEmpty(); }));
        const QJsonObject command = sent.first().first().toJsonObject();
        QCOMPARE(command.value("type").toString(), QString("pvp"));
        // A click asks for the opposite of the current mode. PvP is on here, so enabled is false.
        QCOMPARE(command.value("enabled").toBool(), false);
        push(own_update(self(), {{"pvp", false}, {"pk_value", 0}}));
        QCOMPARE(button->text(), QString("和平"));
        QVERIFY(!button->styleSheet().contains("ff7777"));
        // Whether a map is safe comes with the map record, so a whole snapshot is sent. It lists
        // the own character again because a snapshot describes the world anew.
        push({{"type", "snapshot"},
              {"map", QJsonObject{{"id", "town"}, {"width", 2048}, {"height", 2048}, {"safe", true}}},
              {"self", self()},
              {"enter", QJsonArray{QJsonObject{{"id", self()}, {"kind", "player"}, {"name", "测试角色"}}}}});
        QVERIFY(!button->isVisible());
    }

    void the_target_frame_follows_the_target_choice_rule()
    {
        GameWorldPresenter& world = *_screen->presenter();
        combat_unit_frame* frame = hud().target_frame();
        world._select_entity("monster:1");
        // The target was chosen locally, and the server's empty target_id must not clear it. The
        // push also gives the frame handler a frame in which to show the choice.
        push(own_update(self(), {{"target_id", ""}}));
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->entity().id(), QString("monster:1"));
        // The comparison is exact, so the two spaces at the end belong to the expected title.
        QCOMPARE(frame->title()->full_text(), QString("山林野狼  "));
        frame->click();
        QVERIFY(_screen->dialog()->shown());
        // A monster cannot join a party, so its dialog lacks the button that the next test finds
        // for a player.
        QVERIFY(_screen->dialog()->findChild<QWidget*>("PartyInviteButton") == nullptr);
        _screen->dialog()->close_notice();
        // With its health at 0 the monster loses the frame, although nothing has changed the
        // selection.
        push({{"update", QJsonArray{QJsonObject{{"entity_id", "monster:1"}, {"health_current", 0}}}}});
        QVERIFY(frame->isHidden());
    }

    void another_players_dialog_offers_a_party_invitation()
    {
        const QJsonObject other{{"id", "player:other"},
                                {"kind", "player"},
                                {"name", "路人"},
                                {"realm", "练气二层"},
                                {"health_current", 80},
                                {"attributes", QJsonObject{{"health", 100}}},
                                {"position", QJsonObject{{"x", 1100}, {"y", 1000}}}};
        push({{"enter", QJsonArray{other}}});
        // Here the target comes from the server's target_id, with no local selection as in the
        // test before.
        push(own_update(self(), {{"target_id", "player:other"}}));
        hud().target_frame()->click();
        QVERIFY(_screen->dialog()->shown());
        auto* invite = _screen->dialog()->findChild<QPushButton*>("PartyInviteButton");
        QVERIFY(invite);
        QCOMPARE(invite->text(), QString("邀请组队"));
        QSignalSpy social(_screen->state().get(), &GamePlayerState::social_requested);
        invite->click();
        QCOMPARE(social.size(), 1);
        const QJsonObject command = social.first().first().toJsonObject();
        // Compares the whole object, so an extra or missing field in the command fails as well.
        QCOMPARE(command, QJsonObject({{"type", "party_invite"}, {"target_id", "player:other"}}));
        QVERIFY(!_screen->dialog()->shown());
        // Widgets released with deleteLater() stay in the tree until this event is delivered.
        // Without it the old invitation button could still be found in the next dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The own character's dialog has no invitation.
        hud().own_frame()->click();
        QVERIFY(_screen->dialog()->shown());
        QVERIFY(_screen->dialog()->findChild<QWidget*>("PartyInviteButton") == nullptr);
    }

    // An empty mode or an arena still in its queue leaves the panel visible. A trial and the five
    // phases from ready to finished hide it.
    void the_death_panel_is_hidden_in_trials_and_arena_rounds_data()
    {
        QTest::addColumn<QJsonObject>("mode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("open field") << QJsonObject{} << true;
        QTest::newRow("trial") << QJsonObject{{"trial", QJsonObject{{"kind", "tribulation"}}}} << false;
        // The phase also names its row, so a failure tells which phase broke the rule.
        for (const char* phase : {"ready", "countdown", "fighting", "settling", "finished"}) {
            QTest::newRow(phase) << QJsonObject{{"arena", QJsonObject{{"phase", phase}}}} << false;
        }
        QTest::newRow("arena lobby") << QJsonObject{{"arena", QJsonObject{{"phase", "queue"}}}} << true;
    }
    void the_death_panel_is_hidden_in_trials_and_arena_rounds()
    {
        QFETCH(QJsonObject, mode);
        QFETCH(bool, shown);
        QJsonObject frame = own_update(self(), {{"state", "dead"}, {"health_current", 0}});
        // The mode's keys go in at the top level beside the update, so death and mode reach the
        // handler in the same frame.
        for (auto it = mode.begin(); it != mode.end(); ++it) {
            frame.insert(it.key(), it.value());
        }
        push(frame);
        auto* panel = static_cast<RecordingDeathPanel*>(hud().death_panel());
        // Without this a hidden panel could pass merely because no frame had reached it.
        QVERIFY(panel->updates > 0);
        QCOMPARE(panel->isVisible(), shown);
    }

    // The HUD is shown exactly in landscape mode; the layer follows it on the next frame.
    void landscape_mode_moves_the_pvp_button_and_the_buff_strip_into_the_hud()
    {
        auto* landscape = static_cast<RecordingLandscapeHud*>(_screen->landscape_hud());
        landscape->resize(_screen->findChild<QWidget*>("BattleFrame")->size());
        // Showing the HUD is all that switches to landscape mode here. The push below lets the
        // layer notice it.
        landscape->show();
        push(own_update(self(), {{"attributes", QJsonObject{{"attack_speed", 2.0}, {"move_speed", 200}}}}));
        QCOMPARE(hud().pvp_button()->parentWidget(), landscape->combat_mode_host());
        QCOMPARE(hud().buff_strip()->parentWidget(), landscape->buff_host());
        QCOMPARE(hud().buff_strip()->scale(), 1.3);
        QVERIFY(hud().target_frame()->large());
        QVERIFY(hud().own_frame()->isHidden());
        QCOMPARE(landscape->character, self());
        // The HUD is given the time between attacks, not the speed: 1 / 2.0 = 0.5.
        QCOMPARE(landscape->attack_interval, 0.5);
        const int minimaps = landscape->minimaps;
        push(own_update(self(), {{"position", QJsonObject{{"x", 1001}, {"y", 1001}}}}));
        QCOMPARE(landscape->minimaps, minimaps);  // at most every 200 ms of the monotonic clock
        landscape->hide();
        push(own_update(self(), {{"position", QJsonObject{{"x", 1002}, {"y", 1002}}}}));
        QCOMPARE(hud().pvp_button()->parentWidget(), _screen->findChild<QWidget*>("CombatModeHost"));
        QCOMPARE(hud().buff_strip()->parentWidget(), static_cast<QWidget*>(&hud()));
        QCOMPARE(hud().buff_strip()->scale(), 1.0);
        // Back in portrait: the own frame centred 12 above the bottom, as tall as its numbers
        // and bars need (at least its strip's height); the buffs at the bottom left from 88
        // above the bottom; the target frame centred at the top.
        const int middle = hud().width() / 2;
        const QRect own = hud().own_frame()->geometry();
        // QRect::bottom() is top + height - 1, hence the 1. In a layer 600 high the frame ends at
        // 588.
        QCOMPARE(own.bottom() + 1, hud().height() - 12);
        // 124 is half the width of 248. In a layer 800 wide the frame starts at 400 - 124 = 276.
        QCOMPARE(own.left(), middle - 124);
        QCOMPARE(own.width(), 248);
        QVERIFY(own.height() >= 34);
        QCOMPARE(hud().buff_strip()->pos(), QPoint(12, hud().height() - 88));
        // Centred in the same way, with 158 as half of 316.
        QCOMPARE(hud().target_frame()->geometry(), QRect(middle - 158, 6, 316, 64));
        QVERIFY(!hud().target_frame()->large());
    }

    void the_chat_sheet_keeps_unsent_text_until_it_is_sent()
    {
        auto* landscape = _screen->landscape_hud();
        auto* sheet = static_cast<RecordingSheet*>(_screen->side_sheet());
        Q_EMIT landscape->chat_expanded();
        QVERIFY(sheet->isHidden());  // only in landscape mode
        landscape->show();
        Q_EMIT landscape->chat_expanded();
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->opened_channel, QString("all"));
        QCOMPARE(sheet->shown_channel, QString("all"));
        sheet->text = "道友请留步";
        // The sheet only reports that it wants to close. The screen has to read the text and hide
        // it.
        Q_EMIT sheet->closed();
        QVERIFY(sheet->isHidden());
        Q_EMIT landscape->chat_expanded();
        // open_chat overwrites the text with its argument, so the line is still here only because
        // the screen kept it and passed it back.
        QCOMPARE(sheet->text, QString("道友请留步"));
        Q_EMIT sheet->channel_selected("system");
        QCOMPARE(sheet->shown_channel, QString("system"));
        Q_EMIT sheet->chat_submitted(sheet->text);  // nothing is sent to the system channel
        QCOMPARE(sheet->text, QString("道友请留步"));
        // Leaves the system channel, so that the same text can now be sent.
        Q_EMIT sheet->channel_selected("world");
        QSignalSpy social(_screen->state().get(), &GamePlayerState::social_requested);
        Q_EMIT sheet->chat_submitted(sheet->text);
        QCOMPARE(social.size(), 1);
        // The sheet does not clear itself. An empty text shows that the screen accepted the
        // message and called clear_input.
        QCOMPARE(sheet->text, QString());
        // Refused (the world channel cools down): the text stays and the reason is shown.
        sheet->text = "再说一句";
        Q_EMIT sheet->chat_submitted(sheet->text);
        // The count is still 1 from the first message, so the second one produced no request.
        QCOMPARE(social.size(), 1);
        QCOMPARE(sheet->text, QString("再说一句"));
        Q_EMIT sheet->closed();
        Q_EMIT landscape->chat_expanded();
        // The channel outlives closing too: the sheet opens on world, chosen before, and no longer
        // on all.
        QCOMPARE(sheet->opened_channel, QString("world"));
        QCOMPARE(sheet->text, QString("再说一句"));
    }

    void message_tabs_switch_the_pages()
    {
        auto* pages = _screen->findChild<QStackedWidget*>("MessagePages");
        _screen->findChild<QPushButton*>("SystemTab")->click();
        // Pages are compared by object name, so the test does not depend on their order in the
        // stack.
        QCOMPARE(pages->currentWidget()->objectName(), QString("SystemPage"));
        QVERIFY(!_screen->findChild<QPushButton*>("ChatTab")->isChecked());
        // With the modal dialog open the press is refused and the tabs stay as the page is.
        _screen->dialog()->open_notice("提示", "正文");
        _screen->findChild<QPushButton*>("ChatTab")->click();
        QCOMPARE(pages->currentWidget()->objectName(), QString("SystemPage"));
        // A click on a checkable button changes its check before the handler runs. Refusing the
        // page is therefore not enough, the checks have to be put back as well.
        QVERIFY(_screen->findChild<QPushButton*>("SystemTab")->isChecked());
    }

    void renders_the_battle_view_with_both_frames()
    {
        // The monster gets its values first and becomes the target in the next frame, so the
        // target frame has them when it appears.
        push({{"update", QJsonArray{QJsonObject{{"entity_id", "monster:1"},
                                                {"health_current", 70},
                                                {"realm", "练气三层"},
                                                {"target_name", "测试角色"},
                                                {"guard", 6}}}}});
        // Health 420 of 600 and mana 90 of 120 leave both bars partly filled, so the picture shows
        // the filled and the empty part of each.
        push(own_update(self(), {{"target_id", "monster:1"},
                                 {"health_current", 420},
                                 {"mana_current", 90},
                                 {"attributes", QJsonObject{{"health", 600}, {"mana", 120}, {"move_speed", 200}}},
                                 {"buffs", QJsonArray{QJsonObject{{"id", "burn"}, {"name", "灼烧"}, {"stacks", 2}}}}}));
        QVERIFY(hud().target_frame()->isVisible());
        QVERIFY(hud().own_frame()->isVisible());
        QVERIFY(hud().buff_strip()->isVisible());
        // Lets the page run on before the picture is taken, so that it is not caught in its first
        // frame.
        _harness->entry.page.step_frames(30);
        const QRect battle = _screen->findChild<QWidget*>("BattleFrame")->rect();
        // The casts give the braced list one element type.
        for (QWidget* piece : {static_cast<QWidget*>(hud().target_frame()), static_cast<QWidget*>(hud().own_frame())}) {
            QVERIFY(battle.contains(piece->geometry()));
        }
        const QStringList problems = render_check::save_and_check(_screen, "main_game_combat_hud_portrait.png");
        // Joins the problems into the failure message, so a failed run names them without opening
        // the picture.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(MainGameFrameHandlerTest)
#include "main_game_frame_handler_test.moc"
