/*
 * Drives a real dps_panel on a 720 by 1280 page and compares the cells, tooltip and summary text
 * it shows with hand-computed strings. Records from row() go into a GamePlayerState through
 * set_rows(), whose signal makes the panel redraw, while the on/off switch and the mode live in a
 * GameSettings. The panel reads both through plain members, so init() fills them before the page
 * is mounted, and every case gets a new state, settings object, harness and panel.
 */
#include "features/social/dps_panel.h"
#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "core/user_data.h"
#include "support/page_harness.h"
#include "support/render_check.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Derives the other figures from damage so expected cells can be worked out by hand: damage 1000
// gives dps 100, total 1000 and rate 50.
QJsonObject row(const QString& id, double damage, double heal = -1, QJsonArray gains = {}, QJsonArray rates = {})
{
    QJsonObject record{{"id", id},        {"name", "修士" + id},   {"damage", damage}, {"dps", damage / 10.0},
                       {"total", damage}, {"rate", damage / 20.0}, {"gains", gains},   {"rates", rates}};
    // A negative heal leaves both heal keys out of the record, which is different from a heal of
    // 0. The fallback case depends on that absence.
    if (heal >= 0) {
        record.insert("heal", heal);
        record.insert("hps", heal / 10.0);
    }
    return record;
}

}  // namespace

class DpsPanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<GameSettings> _settings;
    std::shared_ptr<GamePlayerState> _state;
    std::unique_ptr<PageHarness> _harness;
    dps_panel* _panel = nullptr;

    // Rows and meter are both written before the signal goes out, so a redraw triggered by it
    // never sees new rows with the old meter.
    void set_rows(const QJsonArray& rows, const QString& meter = "all")
    {
        _state->dps_rows = rows;
        _state->dps_meter = meter;
        Q_EMIT _state->dps_changed();
    }

private Q_SLOTS:
    void initTestCase() { UserData::set_dir(_dir.path()); }

    void init()
    {
        // Each case starts from the defaults: the store saves what a case changes.
        QFile::remove(UserData::path(GameSettings::FILE_NAME));
        // Built after the saved file is removed, so no value stored by an earlier case can be read
        // back.
        _settings = std::make_unique<GameSettings>();
        _state = std::make_shared<GamePlayerState>(QJsonObject{{"id", "me"}});
        _state->character_id = "me";
        _harness = std::make_unique<PageHarness>(QSize(720, 1280));
        _panel = new dps_panel;
        _panel->state = _state;
        _panel->settings = _settings.get();
        _harness->set_page(_panel);
        _harness->show();
        _harness->step_frames(2);
    }

    // The panel holds a raw pointer to the settings, so the harness goes first while they still
    // exist.
    void cleanup()
    {
        _harness.reset();
        _settings.reset();
    }

    // With the switch off there are no lines and clearing is disabled. Switching on stores
    // show_dps at once and shows one waiting line, even though no record has arrived.
    void off_then_waiting()
    {
        QVERIFY(!_panel->clear_button()->isEnabled());
        QVERIFY(!_panel->mode_button("damage")->isVisible());
        QVERIFY(_panel->line_cells(0).isEmpty());
        _panel->switch_box()->click();
        QVERIFY(_settings->values().value("show_dps").toBool());
        QVERIFY(_panel->clear_button()->isEnabled());
        QCOMPARE(_panel->line_cells(0), QStringList({"等待输出…"}));  // across the row, whole
        QVERIFY(_panel->line_cells(1).isEmpty());
        QSignalSpy social(_state.get(), &GamePlayerState::social_requested);
        _panel->clear_button()->click();
        QCOMPARE(social.size(), 1);
        QCOMPARE(social.first().first().toJsonObject().value("type").toString(), QString("dps_reset"));
    }

    void top_five_and_number_formats()
    {
        _settings->set_value("show_dps", true);
        QJsonArray rows;
        // Seven unsorted values: sorted by damage, 100 is fifth, while 30 and 20 rank below it.
        // 12345 passes ten thousand and is shortened to 1.2万, while 9999 keeps its digits.
        for (const double damage : {500.0, 12345.0, 9999.0, 20.0, 700.0, 30.0, 100.0})
            rows.append(row(QString::number(damage), damage));
        set_rows(rows);
        QCOMPARE(_panel->line_cells(0), QStringList({"1. 修士12345", "1.2万", "1234.5"}));
        QCOMPARE(_panel->line_cells(1), QStringList({"2. 修士9999", "9999", "999.9"}));
        QCOMPARE(_panel->line_cells(4).first(), QString("5. 修士100"));
        QCOMPARE(_panel->line_tooltip(1), QString("修士9999 · 输出累计 9999 · DPS 999.9"));
        QVERIFY(!_panel->line_cells(4).isEmpty());
        // rows_for() hands back all seven records, so the limit of five belongs to the lines and
        // not to the data.
        QCOMPARE(_panel->rows_for("damage").size(), 7);
    }

    void heal_falls_back_to_total_and_rate()
    {
        _settings->set_value("show_dps", true);
        _settings->set_value("dps_mode", "heal");
        // Row b has no heal, so its total of 1000 and rate of 1000 / 20 = 50.0 stand in, which
        // puts it above a with a heal of 90.
        set_rows({row("a", 400, 90), row("b", 1000)});
        QCOMPARE(_panel->line_cells(0), QStringList({"1. 修士b", "1000", "50.0"}));
        QCOMPARE(_panel->line_cells(1), QStringList({"2. 修士a", "90", "9.0"}));
    }

    void gain_summary_data()
    {
        QTest::addColumn<bool>("own_shown");
        QTest::addColumn<QString>("summary");
        QTest::newRow("own row among the lines") << true << "每小时：修为 10 · 灵石 2.0万 · 银两 3 · 装备 0.5";
        QTest::newRow("first row's name leads") << false << "修士x 每小时：修为 99 · 灵石 0 · 银两 0 · 装备 0.0";
    }

    void gain_summary()
    {
        QFETCH(bool, own_shown);
        QFETCH(QString, summary);
        _settings->set_value("show_dps", true);
        _settings->set_value("dps_mode", "gain");
        // The fifth gain, 9, does not reach the line, which ends after four values. The single
        // rate leaves three entries absent, and the summary shows them as 0, 0 and 0.0.
        QJsonArray rows{row("x", 0, -1, {500, 1, 2, 3, 9}, {99})};
        // The own row ranks second with 400 against 500, yet its rates fill the summary, without a
        // name in front.
        if (own_shown) rows.append(row("me", 0, -1, {400}, {10, 20000, 3, 0.5}));
        set_rows(rows);
        QCOMPARE(_panel->line_cells(0), QStringList({"1. 修士x", "500", "1", "2", "3"}));
        QCOMPARE(_panel->summary_text(), summary);
    }

    void another_mode_is_counting()
    {
        _settings->set_value("show_dps", true);
        // The records were counted under heal while the panel is still in another mode, so it
        // shows a counting notice instead of figures for the wrong mode.
        set_rows({row("a", 10)}, "heal");
        QCOMPARE(_panel->line_cells(0), QStringList({"统计中…"}));
        // Switching modes changes only the setting; the rows stay.
        _panel->mode_button("heal")->click();
        QCOMPARE(_settings->values().value("dps_mode").toString(), QString("heal"));
        QCOMPARE(_panel->line_cells(0).first(), QString("1. 修士a"));
        QCOMPARE(_state->dps_rows.size(), 1);
    }

    void renders()
    {
        _settings->set_value("show_dps", true);
        QJsonArray rows;
        // Six records exceed the five lines, the values run from 3000 to 18000 to cover both
        // number formats, and the own row with 9000 ranks fourth, so it is in the picture.
        for (int i = 0; i < 6; ++i) rows.append(row(i == 2 ? "me" : QString("p%1").arg(i), 3000.0 * (i + 1)));
        set_rows(rows);
        _harness->step_frames(2);
        const QStringList problems = render_check::save_and_check(_harness->host(), "dps_panel.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(DpsPanelTest)
#include "dps_panel_test.moc"
