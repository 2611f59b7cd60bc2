/*
 * Checks the profession chooser from three sides: its static text helpers called directly, the
 * chooser live in a modal dialog, and a confirmed choice travelling over a world stream to a
 * fixture server. A small catalogue written as JSON feeds the live tests, and ChooserRig joins it
 * to a skill loadout, a page harness, the dialog and the chooser. Tests then tap or call the
 * chooser, step frames so that dialogs can open or close, and read back labels, indexes, sent
 * commands or the rendered picture. Catalogue order matters, since tests address professions by
 * index.
 */
#include "ui/art/profession_preview.h"
#include "client/state/game_skill_loadout.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "data/game_skill_catalog.h"
#include "features/skills/skill_detail_screens.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"
#include "support/page_harness.h"
#include "support/render_check.h"
#include "ui/art/profession_portrait.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

QJsonObject profession(const QString& id, const QString& name, const QString& description, const QJsonObject& stats,
                       const QJsonArray& starter)
{
    return {{"id", id},           {"name", name},   {"description", description},
            {"resource", "灵力"}, {"stats", stats}, {"starter", starter}};
}

// Three schools: one with ten chip attributes and an unknown one, one of a single sentence.
QJsonObject catalog_document()
{
    // Ten of the eleven entries can become chips and eight are shown, so attack_range and mana
    // fall off the end, while luck is left out as unknown. QJsonObject iterates its keys
    // alphabetically, so the order written here has no effect on the chips.
    const QJsonObject many{{"attack_range", 1}, {"mana", 20},      {"health", 120}, {"crit_rate", 12.5},
                           {"defense", 30},     {"evasion", 2},    {"attack", 18},  {"life_steal", 3},
                           {"spell_power", 9},  {"block_rate", 4}, {"luck", 7}};
    // The order sets the indexes the tests rely on: sword 0, talisman 1, tiangang 2. Tiangang has
    // no starting skills, and talisman's single sentence leaves its summary empty.
    return {
        {"professions", QJsonArray{profession("sword", "御剑", "以剑入道的远攻者。剑随心动。万剑归宗。", many,
                                              QJsonArray{"sword_strike", "sword_heart"}),
                                   profession("talisman", "符箓", "画符驱邪的术士。", QJsonObject{{"spell_power", 30}},
                                              QJsonArray{"fire_talisman"}),
                                   profession("tiangang", "天罡", "近身硬拼的护法。以身为盾。",
                                              QJsonObject{{"health", 200}}, QJsonArray{})}},
        {"skills",
         QJsonArray{
             QJsonObject{{"id", "sword_strike"}, {"name", "飞剑术"}, {"kind", "active"}, {"description", "御剑伤敌。"}},
             QJsonObject{{"id", "sword_heart"}, {"name", "剑心"}, {"kind", "passive"}, {"description", "剑意常在。"}},
             QJsonObject{{"id", "fire_talisman"}, {"name", "火符"}, {"kind", "active"}, {"description", "焚敌。"}}}}};
}

const GameSkillCatalog& test_catalog()
{
    // Built at the first call and kept to the end of the run, so it outlives each rig whose
    // loadout is constructed from it.
    static const GameSkillCatalog catalog(catalog_document());
    return catalog;
}

QStringList texts(const QList<QWidget*>& widgets)
{
    // The cast is unchecked: callers may pass only lists whose widgets are QLabels, such as the
    // chips. Order is kept, so a text has the same position as its widget.
    QStringList result;
    for (QWidget* widget : widgets) result.append(static_cast<QLabel*>(widget)->text());
    return result;
}

// The chooser inside the host's modal dialog, as the skill panel opens it.
struct ChooserRig {
    explicit ChooserRig(QSize size = PageHarness::PORTRAIT, const QString& id = "sword",
                        const GameSkillCatalog& catalog = test_catalog())
        : loadout(catalog), harness(size)
    {
        harness.set_page(new QWidget);
        dialog = new GameNoticeDialog(harness.host());
        chooser = static_cast<profession_preview*>(
            skill_detail_screens::profession_chooser(QJsonObject{{"id", id}}, &loadout, "female"));
        harness.show();
        dialog->open_content(QString::fromUtf8(profession_preview::TITLE), chooser, QString(), true);
        harness.step_frames(4);
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the chooser in
    // the harness was given this loadout's address.
    GameSkillLoadout loadout;
    PageHarness harness;
    GameNoticeDialog* dialog = nullptr;
    profession_preview* chooser = nullptr;
};

}  // namespace

// Has no fields: a slot that needs a chooser builds its own rig, so tests share nothing but
// constant catalogues.
class ProfessionPreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The role is the first sentence without its full stop; the summary is the rest, with a full
    // stop after each sentence.
    void description_splits_into_role_and_summary_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("summary");
        QTest::newRow("three sentences") << "甲。乙。丙。"
                                         << "甲"
                                         << "乙。丙。";
        QTest::newRow("one sentence") << "只有一句。"
                                      << "只有一句"
                                      << "";
        // Splitting at the stops gives 甲, an empty piece and 乙. The empty one is dropped, and 乙
        // gets the stop its input lacks: the summary is put together from the pieces, not cut out
        // of the description.
        QTest::newRow("empty pieces dropped") << "甲。。乙"
                                              << "甲"
                                              << "乙。";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void description_splits_into_role_and_summary()
    {
        QFETCH(QString, description);
        QFETCH(QString, role);
        QFETCH(QString, summary);
        const auto split = profession_preview::split_description(description);
        QCOMPARE(split.first, role);
        QCOMPARE(split.second, summary);
    }

    void stat_values_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("percent with a decimal") << 12.5 << true << "+12.5%";
        QTest::newRow("plain whole") << 30.0 << false << "+30";
        QTest::newRow("whole percent") << 3.0 << true << "+3%";
        // Rounded, not cut: 1.26 becomes 1.3. Whole numbers such as 30.0 lose the decimal
        // altogether.
        QTest::newRow("long decimal keeps one") << 1.26 << false << "+1.3";
    }

    void stat_values()
    {
        QFETCH(double, value);
        QFETCH(bool, percent);
        QFETCH(QString, text);
        QCOMPARE(profession_preview::stat_value_text(value, percent), text);
    }

    void chips_take_the_first_eight_in_attribute_order()
    {
        ChooserRig rig;
        QStringList stats;
        for (QWidget* chip : rig.chooser->chips()) stats.append(chip->property("stat").toString());
        QCOMPARE(stats, (QStringList{"health", "defense", "block_rate", "attack", "spell_power", "crit_rate",
                                     "life_steal", "evasion"}));
        // Position 5 is crit_rate, shown as a percentage; position 1 is defense, a plain number.
        // Just the end of the text is compared, which leaves the wording before the value free.
        QVERIFY(texts(rig.chooser->chips()).at(5).endsWith("+12.5%"));
        QVERIFY(texts(rig.chooser->chips()).at(1).endsWith("+30"));
    }

    void arrows_and_tabs_wrap_and_move_the_position_line()
    {
        ChooserRig rig;
        // The number is the index plus one, and the filled dot stands at the index: index 0 of 3
        // gives 1 / 3 with the first dot filled.
        QCOMPARE(rig.chooser->position_label()->text(), QStringLiteral("1 / 3    ● ○ ○"));
        rig.chooser->show_previous();
        QCOMPARE(rig.chooser->index(), 2);
        QCOMPARE(rig.chooser->position_label()->text(), QStringLiteral("3 / 3    ○ ○ ●"));
        QCOMPARE(rig.chooser->portrait()->profession_id(), QStringLiteral("tiangang"));
        rig.chooser->show_next();
        QCOMPARE(rig.chooser->index(), 0);
        rig.harness.tap(rig.chooser->tabs().at(1));
        QCOMPARE(rig.chooser->index(), 1);
        QCOMPARE(rig.chooser->name_label()->text(), QStringLiteral("符箓"));
        QCOMPARE(rig.chooser->role_label()->text(), QStringLiteral("画符驱邪的术士"));
        QVERIFY(rig.chooser->summary_label()->text().isEmpty());
        QCOMPARE(rig.chooser->starter_cells().size(), 1);
    }

    void an_unknown_profession_opens_on_the_first()
    {
        ChooserRig rig(PageHarness::PORTRAIT, "nobody");
        QCOMPARE(rig.chooser->index(), 0);
        QCOMPARE(json_id(rig.chooser->shown()), QStringLiteral("sword"));
    }

    // for_skill_status gives a chooser while the loadout has no profession; once the snapshot
    // names one, the same call returns null.
    void skill_status_without_a_profession_opens_the_first()
    {
        GameSkillLoadout loadout(test_catalog());
        std::unique_ptr<profession_preview> chooser(profession_preview::for_skill_status(&loadout, "male"));
        QVERIFY(chooser != nullptr);
        QCOMPARE(json_id(chooser->shown()), QStringLiteral("sword"));
        loadout.set_snapshot({{"profession", "sword"}});
        QVERIFY(profession_preview::for_skill_status(&loadout, "male") == nullptr);
    }

    void a_tap_outside_the_confirmation_closes_only_it_and_sends_nothing()
    {
        ChooserRig rig;
        QSignalSpy commands(&rig.loadout, &GameSkillLoadout::command_requested);
        rig.harness.tap(rig.chooser->choose_button());
        rig.harness.step_frames(4);
        QVERIFY(rig.chooser->secondary() != nullptr && rig.chooser->secondary()->shown());
        QCOMPARE(rig.chooser->dialog_input_blocked(), std::optional<bool>(true));
        QCOMPARE(rig.chooser->guide_focus_target(), rig.chooser->secondary()->panel());
        // While the confirmation is open the chooser behind it must not move on, even by a direct
        // call; otherwise the question would name one profession and the chooser show another.
        rig.chooser->show_next();
        QCOMPARE(rig.chooser->index(), 0);
        // A point near the host's corner, outside the confirmation's panel. The tap may close the
        // top layer only, so the chooser's own dialog has to stay.
        rig.harness.tap(QPoint(4, 4));
        rig.harness.step_frames(4);
        QVERIFY(rig.chooser->secondary() == nullptr || !rig.chooser->secondary()->shown());
        QVERIFY(rig.dialog->shown());
        QCOMPARE(commands.count(), 0);
        // With no confirmation open, confirm() has nothing to confirm and must send no command.
        rig.chooser->confirm();
        QCOMPARE(commands.count(), 0);
    }

    void confirming_sends_one_choose_profession_to_the_world()
    {
        FixtureServer server;
        QVERIFY(server.start());
        FixtureWorld world(server);
        QList<QJsonObject> received;
        connect(&world, &FixtureWorld::command_received, &world,
                [&](const QJsonObject& command) { received.append(command); });
        // Declared before the stream, which receives its address, and therefore destroyed after
        // it.
        FixtureWorldSession session;
        session.base = server.base_url();
        GameWorldStream stream;
        stream.start(&session);
        QVERIFY(step_frames_until(
            FrameClock::instance(), [&] { return stream.connected(); }, 20000));

        ChooserRig rig;
        // The play screen hands the loadout's skill commands to the world stream.
        connect(&rig.loadout, &GameSkillLoadout::command_requested, &stream, &GameWorldStream::skill_command);
        rig.harness.tap(rig.chooser->tabs().at(1));
        rig.harness.tap(rig.chooser->choose_button());
        rig.harness.step_frames(4);
        // The button is found by its caption, which contains the name of the profession picked on
        // tab 1; the pointer stays null when no caption matches.
        QPushButton* action = nullptr;
        for (QPushButton* button : rig.chooser->secondary()->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("确认选择符箓")) action = button;
        QVERIFY(action != nullptr);
        rig.harness.tap(action);
        rig.harness.step_frames(2);
        QVERIFY(!rig.dialog->shown());
        // Counts afresh at each call, so it serves both as the condition to wait for and as the
        // final count.
        const auto chosen = [&] {
            return std::count_if(received.begin(), received.end(), [](const QJsonObject& command) {
                return command.value("type") == "choose_profession";
            });
        };
        QVERIFY(step_frames_until(
            FrameClock::instance(), [&] { return chosen() > 0; }, 20000));
        // Ten more frames give a second, unwanted command time to arrive; without them a count of
        // 1 could just mean that the first had come.
        rig.harness.step_frames(10);
        QCOMPARE(chosen(), 1);
        const auto it = std::find_if(received.begin(), received.end(), [](const QJsonObject& command) {
            return command.value("type") == "choose_profession";
        });
        QCOMPARE(it->value("profession").toString(), QStringLiteral("talisman"));
    }

    // Starting skills of very different name lengths: every cell takes the same width and a
    // name longer than its cell ends in an ellipsis inside it.
    void starter_cells_share_the_row_and_cut_their_names_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait 720x1280") << QSize(720, 1280);
        QTest::newRow("landscape 1600x900") << QSize(1600, 900);
    }

    void starter_cells_share_the_row_and_cut_their_names()
    {
        QFETCH(QSize, size);
        const auto skill = [](const QString& id, const QString& name) {
            return QJsonObject{{"id", id}, {"name", name}, {"kind", "active"}, {"description", "试。"}};
        };
        // Static, so the first row's run builds it and the second reuses it. The names are 1, 14,
        // 2 and 6 characters long, which would give very unequal cells if width followed content.
        static const GameSkillCatalog catalog(
            QJsonObject{{"professions", QJsonArray{profession("sword", "御剑", "以剑入道的远攻者。剑随心动。",
                                                              QJsonObject{}, QJsonArray{"a", "b", "c", "d"})}},
                        {"skills", QJsonArray{skill("a", "剑"), skill("b", "九天十地万剑归宗无上剑诀真意"),
                                              skill("c", "剑心"), skill("d", "御剑飞行之术")}}});
        ChooserRig rig(size, "sword", catalog);
        rig.harness.step_frames(6);
        const QList<QWidget*> cells = rig.chooser->starter_cells();
        QCOMPARE(cells.size(), 4);
        for (QWidget* cell : cells) {
            // One pixel of difference is allowed, since a row's width need not divide evenly by
            // four.
            QVERIFY2(std::abs(cell->width() - cells.first()->width()) <= 1,
                     qPrintable(cell->property("skill_id").toString()));
            const auto* name = cell->findChild<QLabel*>("StarterName");
            QVERIFY(name->geometry().right() <= cell->width());
            QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width());
        }
        const auto* long_name = cells.at(1)->findChild<QLabel*>("StarterName");
        // The 14-character name must have been cut, shown by the ellipsis U+2026 at its end, while
        // the one-character name stays whole.
        QVERIFY2(long_name->text().endsWith(QChar(0x2026)), qPrintable(long_name->text()));
        QCOMPARE(cells.at(0)->findChild<QLabel*>("StarterName")->text(), QStringLiteral("剑"));
        const QString name =
            QStringLiteral("profession_preview_starters_%1x%2.png").arg(size.width()).arg(size.height());
        const QStringList problems = render_check::save_and_check(rig.harness.host(), name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    // Without a portrait picture the stage stays empty: no figure stands in for it.
    void a_portrait_without_a_picture_draws_nothing()
    {
        profession_portrait portrait;
        portrait.resize(120, 160);
        portrait.set_profession("sword", "female");
        QVERIFY(portrait.picture().isNull());
        QImage drawn(portrait.size(), QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background that render() paints by default;
        // with it, the pixels would not stay transparent.
        portrait.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                QCOMPARE(qAlpha(drawn.pixel(x, y)), 0);
            }
        }
        QPixmap own(10, 10);
        own.fill(Qt::red);
        portrait.set_portrait(own);
        portrait.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // The centre of the 120 by 160 widget, 60 across and 80 down, shows the red picture, so
        // the blank result above came from the missing picture.
        QCOMPARE(QColor(drawn.pixel(60, 80)), QColor(Qt::red));
    }

    void chooser_and_dialogs_render_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("secondary");
        QTest::newRow("portrait") << PageHarness::PORTRAIT << "";
        QTest::newRow("landscape") << PageHarness::LANDSCAPE << "";
        QTest::newRow("confirmation") << PageHarness::PORTRAIT << "confirm";
        QTest::newRow("introduction") << PageHarness::LANDSCAPE << "intro";
    }

    void chooser_and_dialogs_render()
    {
        QFETCH(QSize, size);
        QFETCH(QString, secondary);
        ChooserRig rig(size);
        if (secondary == "confirm") rig.chooser->open_confirmation();
        if (secondary == "intro") rig.chooser->open_introduction();
        rig.harness.step_frames(6);
        // mapTo moves the card's origin into the host's coordinates, so the rectangle can be
        // tested against the host's own; a card reaching past an edge fails.
        const QRect card(rig.chooser->card()->mapTo(rig.harness.host(), QPoint()), rig.chooser->card()->size());
        QVERIFY2(
            rig.harness.host()->rect().contains(card),
            qPrintable(QString("card %1,%2 %3x%4").arg(card.x()).arg(card.y()).arg(card.width()).arg(card.height())));
        const QString name = QStringLiteral("profession_preview_%1.png").arg(QTest::currentDataTag());
        const QStringList problems = render_check::save_and_check(rig.harness.host(), name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

private:
    static QString json_id(const QJsonObject& record) { return record.value("id").toString(); }
};

QTEST_MAIN(ProfessionPreviewTest)
#include "profession_preview_test.moc"
