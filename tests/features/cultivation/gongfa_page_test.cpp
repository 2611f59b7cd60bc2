/*
 * Tests the gongfa page at two levels. The first tests call its static functions with small
 * records and compare the texts, limits and enabled states they return. The later ones use
 * GongfaRig, which loads a made-up game state into a MenuPageHost, opens the menu on this page and
 * finds widgets by object name. A press is checked through the intents the host collects, and a
 * reply is played by replacing the "zhuji" section, so the test decides when new points arrive.
 */
#include "features/cultivation/gongfa_page.h"
#include "client/state/game_player_state.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "support/menu_page_host.h"
#include "ui/text/elided_label.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using Action = gongfa_page::Action;

// Keys in extra are inserted last, so they add to the three basic fields or replace them.
QJsonObject gongfa(const QString& id, int tier, qint64 points, const QJsonObject& extra = {})
{
    QJsonObject record{{"id", id}, {"tier", tier}, {"points", points}};
    for (auto entry = extra.begin(); entry != extra.end(); ++entry) {
        record.insert(entry.key(), entry.value());
    }
    return record;
}

const QJsonArray VARIANTS{QJsonObject{{"choice", 1}, {"name", "焚脉"}, {"description", "灼烧附带持续伤害。"}},
                          QJsonObject{{"choice", 2}, {"name", "炎盾"}, {"description", "受击时反震火焰。"}}};

// The shared surroundings of a gongfa list. Several expected values rest on it: page_points 10
// sets what a page is worth in the epiphany tests, and the resonance "next" of 12 is the bar's
// maximum.
QJsonObject section(const QJsonArray& list, bool unlocked = true)
{
    return {{"unlocked", unlocked},
            {"foundation_grade", "上品道基"},
            {"insight_bonus", 0.125},
            {"page_points", 10},
            {"epiphany_rate", 8},
            {"resonance", QJsonObject{{"level", 1}, {"total", 7}, {"next", 12}, {"bonus", 0.03}, {"next_bonus", 0.06}}},
            {"gongfa", list}};
}

// Splits the count over two item ids, one page being bound. The page has to add both: 60 held is
// stored as 59 and 1 and must read as 60. The count must be at least 1, or the first stack turns
// negative.
QJsonArray pages(qint64 count)
{
    return {QJsonObject{{"id", "gongfa_page"}, {"count", count - 1}},
            QJsonObject{{"id", "gongfa_page_bound"}, {"count", 1}}};
}

// An elided label may show a shortened text, so the full one is compared and the result doesn't
// depend on width or font. The label must exist, as a null pointer would be dereferenced.
QString full(const QLabel* label)
{
    const auto* elided = qobject_cast<const elided_label*>(label);
    return elided != nullptr ? elided->full_text() : label->text();
}

// Puts the data into the host before the menu is created, so that the page is first built from the
// state under test. The landscape flag is likewise set before the menu is hosted.
struct GongfaRig {
    MenuPageHost host;
    zhuji_menu_page* menu = nullptr;

    explicit GongfaRig(const QJsonObject& zhuji, qint64 held = 60, QSize size = PageHarness::PORTRAIT,
                       bool landscape = false)
        : host(size)
    {
        QJsonObject game = host.game();
        game.insert("zhuji", zhuji);
        game.insert("items", pages(held));
        host.apply_game(game);
        menu = new zhuji_menu_page("gongfa");
        menu->landscape_layout = landscape;
        host.host(menu);
    }
    // The cast is unchecked and relies on the menu having been opened with "gongfa".
    gongfa_page* page() const { return static_cast<gongfa_page*>(menu->panel()); }
    template <typename T = QWidget>
    T* named(const QString& name) const
    {
        // Gives null when no widget has the name, which the tests use to prove that something is
        // not shown.
        return menu->findChild<T*>(name);
    }
    QString text(const QString& name) const { return full(named<QLabel>(name)); }
    // Plays the part of a server reply, then lets the page settle, so a check on the next line
    // sees the rebuilt widgets.
    void set_zhuji(const QJsonObject& zhuji)
    {
        host.set_section("zhuji", zhuji);
        host.settle(1);
    }
};

}  // namespace

class GongfaPageTest : public QObject {
    Q_OBJECT

private slots:
    // Each tier has its own goal unless the record gives "next". Past the last tier the goal moves
    // by refinement: with 2 layers done, the third ends at 1500 + 3 * 500 = 3000.
    void progress_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("maximum");
        QTest::newRow("tier 0") << gongfa("a", 0, 40) << "40 / 100" << qint64(100);
        QTest::newRow("tier 3") << gongfa("a", 3, 900) << "900 / 1500" << qint64(1500);
        QTest::newRow("next given") << gongfa("a", 1, 120, {{"next", 250}}) << "120 / 250" << qint64(250);
        QTest::newRow("refining") << gongfa("a", 4, 2600, {{"cap", 6500}, {"refine", 2}}) << "2600 / 3000"
                                  << qint64(3000);
        QTest::newRow("perfect, no cap key") << gongfa("a", 4, 1800) << "已圆满 1800" << qint64(1800);
        // The maximum doesn't drop below 1500 here, while 1800 points in the row above raise it to
        // 1800.
        QTest::newRow("perfect below 1500") << gongfa("a", 4, 1400) << "已圆满 1400" << qint64(1500);
        // With no cap in the record, 6500 counts as the cap; the next row lowers it to 3000.
        QTest::newRow("at cap") << gongfa("a", 4, 6500) << "已精进圆满 6500" << qint64(6500);
        QTest::newRow("own cap") << gongfa("a", 4, 3000, {{"cap", 3000}}) << "已精进圆满 3000" << qint64(3000);
    }
    void progress()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, text);
        QFETCH(qint64, maximum);
        const gongfa_page::Progress result = gongfa_page::progress_of(record);
        QCOMPARE(result.text, text);
        QCOMPARE(result.maximum, maximum);
    }

    // A batch is cut to what the gongfa can still take. From 6480 to 6500 there are 20 points, or
    // 2 pages at 10 each, so batches of 10 and 50 both need only 2 pages and the hint names that
    // number.
    void study_state_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<qint64>("held");
        QTest::addColumn<int>("batch");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("hint");
        const QJsonObject near_cap = gongfa("a", 4, 6480);
        QTest::newRow("locked") << gongfa("a", 1, 100) << false << qint64(99) << 1 << false << "筑基后解锁";
        QTest::newRow("at cap") << gongfa("a", 4, 6500) << true << qint64(99) << 1 << false << "已精进圆满";
        QTest::newRow("20 left, 1 page") << near_cap << true << qint64(1) << 1 << true << "";
        QTest::newRow("20 left, 10 pages")
            << near_cap << true << qint64(1) << 10 << false << "功法残页不足2张（坠星秘境掉落）";
        QTest::newRow("20 left, 50 pages")
            << near_cap << true << qint64(1) << 50 << false << "功法残页不足2张（坠星秘境掉落）";
        QTest::newRow("enough") << gongfa("a", 1, 100) << true << qint64(10) << 10 << true << "";
    }
    void study_state()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, unlocked);
        QFETCH(qint64, held);
        QFETCH(int, batch);
        QFETCH(bool, enabled);
        QFETCH(QString, hint);
        // The last argument is the worth of one page in points.
        const Action state = gongfa_page::study_state(record, unlocked, held, batch, 10);
        QCOMPARE(state.enabled, enabled);
        QCOMPARE(state.text, hint);
    }

    // The first choice costs nothing, even with 0 pages held; only a change is paid for. The price
    // is 5 pages unless "variant_switch" sets another, and the needed tier is 2 unless
    // "variant_tier" does.
    void variant_state_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<qint64>("choice");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<qint64>("held");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("locked") << gongfa("a", 3, 800) << qint64(1) << false << qint64(9) << "筑基后解锁" << false;
        QTest::newRow("tier 1") << gongfa("a", 1, 120) << qint64(1) << true << qint64(9) << "小成后解锁" << false;
        QTest::newRow("free") << gongfa("a", 2, 320) << qint64(2) << true << qint64(0) << "选择（免费）" << true;
        QTest::newRow("current") << gongfa("a", 2, 320, {{"variant", 1}}) << qint64(1) << true << qint64(9)
                                 << "当前变式" << false;
        QTest::newRow("switch short") << gongfa("a", 2, 320, {{"variant", 1}}) << qint64(2) << true << qint64(4)
                                      << "改换（残页×5）" << false;
        QTest::newRow("switch held") << gongfa("a", 2, 320, {{"variant", 1}, {"variant_switch", 3}}) << qint64(2)
                                     << true << qint64(3) << "改换（残页×3）" << true;
        QTest::newRow("own variant tier")
            << gongfa("a", 1, 120, {{"variant_tier", 1}}) << qint64(1) << true << qint64(0) << "选择（免费）" << true;
    }
    void variant_state()
    {
        QFETCH(QJsonObject, record);
        QFETCH(qint64, choice);
        QFETCH(bool, unlocked);
        QFETCH(qint64, held);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        const Action state = gongfa_page::variant_state(record, choice, unlocked, held);
        QCOMPARE(state.text, text);
        QCOMPARE(state.enabled, enabled);
    }

    void epiphanies_and_texts()
    {
        // The arguments are the rise in points, the pages used and the points per page. The
        // surplus over the plain gain is counted in whole pages: 130 - 10 * 10 = 30 gives 3, and
        // 39 also gives 3.
        QCOMPARE(gongfa_page::epiphanies(130, 10, 10), 3);
        QCOMPARE(gongfa_page::epiphanies(100, 10, 10), 0);
        QCOMPARE(gongfa_page::epiphanies(139, 10, 10), 3);
        // A page worth of 0 must give 0 instead of a division by zero.
        QCOMPARE(gongfa_page::epiphanies(130, 10, 0), 0);
        QCOMPARE(gongfa_page::resonance_text(
                     json_object({{"level", 1}, {"total", 7}, {"next", 12}, {"bonus", 0.025}, {"next_bonus", 0.06}})),
                 QString("功法共鸣 1级 · 层数之和 7 / 12 · 攻击与法术强度 +3%（下一级 +6%）"));
        // Without "next" the level counts as the highest, so both the goal and the next bonus are
        // left out.
        QCOMPARE(gongfa_page::resonance_text(json_object({{"level", 4}, {"total", 24}, {"bonus", 0.12}})),
                 QString("功法共鸣 4级 · 层数之和 24 · 攻击与法术强度 +12%（已满级）"));
        // An empty section still gives a full sentence, with 10 points per page as the default.
        QCOMPARE(gongfa_page::summary_text(QJsonObject(), 3),
                 QString("道基：未筑基 · 参悟速度+0% · 每张残页+10参悟值 · 持有残页3张"));
        // 12.5 rounds away from zero on both sides, to 13 and -13.
        QCOMPARE(gongfa_page::percent(0.125), 13);
        QCOMPARE(gongfa_page::percent(-0.125), -13);
    }

    void locked_page_can_still_be_read()
    {
        QJsonObject zhuji = section({gongfa("gf_chiyan", 2, 320, {{"variants", VARIANTS}})});
        // A missing "unlocked" key must count as locked. The rig still holds 60 pages, so the lock
        // alone disables the buttons.
        zhuji.remove("unlocked");
        GongfaRig rig(zhuji);
        rig.host.set_section("cultivation", QJsonObject{{"stage", 12}});
        rig.host.settle(1);
        QVERIFY(rig.named("LockedNotice") != nullptr);
        for (const int batch : {1, 10, 50}) {
            QVERIFY(!rig.named<QPushButton>(QString("Study%1").arg(batch))->isEnabled());
        }
        QCOMPARE(rig.text("StudyHint"), QString("筑基后解锁"));
        QCOMPARE(rig.named<QPushButton>("VariantPick1")->text(), QString("筑基后解锁"));
        QCOMPARE(rig.named<QPushButton>("VariantPick2")->text(), QString("筑基后解锁"));
        QCOMPARE(rig.text("ProgressText"), QString("参悟值 320 / 700"));
    }

    // An id the page doesn't know gets no entry, and the selection lands on the known one. The
    // current bonus of +6% is 2 layers at 3% each.
    void the_detail_card_shows_the_record()
    {
        GongfaRig rig(
            section({gongfa("gf_chiyan", 4, 2600, {{"cap", 6500}, {"refine", 2}}), gongfa("unknown_gf", 1, 1)}));
        QVERIFY(rig.named("Entry_unknown_gf") == nullptr);
        QCOMPARE(rig.page()->selected, QString("gf_chiyan"));
        QCOMPARE(rig.text("ProgressText"), QString("参悟值 2600 / 3000"));
        QCOMPARE(rig.text("Refine"), QString("精进 2/10"));
        QCOMPARE(rig.text("Tier"), QString("圆满"));
        QVERIFY(rig.text("Mastery").startsWith("圆满神通「炎心」："));
        QCOMPARE(rig.text("RefineText"),
                 QString("精进：圆满后继续参悟，每 500 参悟值精进一层，功法伤害 / 治疗 +3%（当前 +6%，最多 10 层）。"));
        QCOMPARE(full(rig.named("Entry_gf_chiyan")->findChild<QLabel*>("EntryTier")), QString("圆满 · 精进2"));
        QVERIFY(rig.text("Summary").endsWith("持有残页60张"));
        QCOMPARE(rig.named("ResonanceBar")->property("bar_maximum").toDouble(), 12.0);
    }

    // Tells two empty states apart: no section at all reads as still loading, while a list of
    // unknown ids reads as nothing to study.
    void empty_sections_and_the_selected_fallback()
    {
        GongfaRig rig{QJsonObject()};
        QCOMPARE(rig.text("Empty"), QString("正在读取功法数据…"));
        QVERIFY(rig.named("Footnote") != nullptr);
        rig.set_zhuji(section({gongfa("nobody_knows", 1, 1)}));
        QCOMPARE(rig.text("Empty"), QString("暂无可参悟的功法"));
        QJsonObject zhuji = section({gongfa("gf_chiyan", 1, 120), gongfa("gf_xuanbing", 2, 400)});
        zhuji.insert("resonance", QJsonObject{{"level", 4}, {"total", 24}});
        // Selects an id that the next data doesn't contain; the rebuild must fall back to the
        // first gongfa in the list.
        rig.page()->selected = "gf_gone";
        rig.set_zhuji(zhuji);
        QCOMPARE(rig.page()->selected, QString("gf_chiyan"));
        QVERIFY(rig.named("Gongfa_gf_chiyan") != nullptr);
        QVERIFY(rig.text("Resonance").endsWith("（已满级）"));
        // With no "next" level the bar takes the total as its maximum and so stands full.
        QCOMPARE(rig.named("ResonanceBar")->property("bar_maximum").toDouble(), 24.0);
    }

    void study_and_variant_payloads()
    {
        GongfaRig rig(section({gongfa("gf_chiyan", 2, 320, {{"variants", VARIANTS}})}));
        rig.named<QPushButton>("Study10")->click();
        QCOMPARE(rig.host.intents.last(),
                 (QJsonObject{{"kind", "gongfa_study"}, {"id", "gf_chiyan"}, {"quantity", 10}}));
        Q_EMIT rig.host.state->game_completed();
        rig.named<QPushButton>("VariantPick2")->click();
        // "quantity" holds the number of the chosen variant here, whereas for study it holds the
        // number of pages.
        QCOMPARE(rig.host.intents.last(),
                 (QJsonObject{{"kind", "gongfa_variant"}, {"id", "gf_chiyan"}, {"quantity", 2}}));
        QCOMPARE(rig.host.intents.size(), 2);
    }

    // The page must remember which gongfa was pressed and its points at that time, then compare
    // them with the next data. Points only go up in this test, each step starting where the last
    // one ended.
    void epiphany_follows_the_rise_after_a_press()
    {
        const QJsonArray second{gongfa("gf_xuanbing", 1, 100)};
        auto zhuji_at = [&](qint64 points) { return section({gongfa("gf_chiyan", 1, points), second.first()}); };
        GongfaRig rig(zhuji_at(120));
        rig.named<QPushButton>("Study10")->click();
        // The rise is 130 and ten pages explain 100 of it, which leaves 30, or three epiphanies.
        rig.set_zhuji(zhuji_at(250));
        QCOMPARE(rig.text("Epiphany"), QString("顿悟×3！参悟值额外 +30"));
        // A later press clears the text first; an exact rise brings none.
        rig.named<QPushButton>("Study10")->click();
        // No new data has come yet, so the text vanishes because of the press itself.
        rig.host.settle(1);
        QVERIFY(rig.named("Epiphany") == nullptr);
        // From 250 to 350 is exactly ten pages.
        rig.set_zhuji(zhuji_at(350));
        QVERIFY(rig.named("Epiphany") == nullptr);
        // The selection clears the old text; the reply that comes later sets the new one on
        // whatever gongfa is shown.
        rig.named<QPushButton>("Study10")->click();
        rig.set_zhuji(zhuji_at(480));
        QVERIFY(rig.named("Epiphany") != nullptr);
        rig.named<QPushButton>("Study1")->click();
        rig.named<QPushButton>("Entry_gf_xuanbing")->click();
        rig.host.settle(1);
        QCOMPARE(rig.page()->selected, QString("gf_xuanbing"));
        QVERIFY(rig.named("Epiphany") == nullptr);
        // The gongfa that was pressed rises by 20 for one page, so 10 are extra. The text appears
        // under the other one, whose own points stay at 100.
        rig.set_zhuji(zhuji_at(500));
        QCOMPARE(rig.named("Gongfa_gf_xuanbing")->findChild<QLabel*>("Epiphany")->text(),
                 QString("顿悟×1！参悟值额外 +10"));
    }

    // Fifty pages at 10 points make 500, exactly the way from 6000 to the cap, so nothing is left
    // over to count as an epiphany.
    void a_rise_to_the_cap_shows_no_epiphany()
    {
        auto zhuji_at = [](qint64 points) { return section({gongfa("gf_chiyan", 4, points)}); };
        GongfaRig rig(zhuji_at(6000));
        rig.named<QPushButton>("Study50")->click();
        rig.set_zhuji(zhuji_at(6500));
        QVERIFY(rig.named("Epiphany") == nullptr);
        QCOMPARE(rig.text("ProgressText"), QString("参悟值 已精进圆满 6500"));
    }

    void renders_narrow_and_wide()
    {
        // Covers tiers 0 to 4, with a chosen variant and a refined gongfa, so that both pictures
        // hold each kind of entry.
        const QJsonArray list{gongfa("gf_chiyan", 2, 420, {{"variants", VARIANTS}, {"variant", 1}}),
                              gongfa("gf_xuanbing", 1, 150),
                              gongfa("gf_zilei", 4, 2600, {{"cap", 6500}, {"refine", 2}}),
                              gongfa("gf_qingmu", 0, 40),
                              gongfa("gf_houtu", 3, 900),
                              gongfa("gf_gengjin", 1, 100)};
        {
            // The inner block destroys this rig before the wide one is built, so the two windows
            // don't exist together.
            GongfaRig rig(section(list));
            QCOMPARE(rig.host.window.save_checked_png("gongfa_narrow.png"), QStringList());
        }
        GongfaRig rig(section(list), 60, PageHarness::LANDSCAPE, true);
        QVERIFY(rig.page()->wide);
        QCOMPARE(rig.host.window.save_checked_png("gongfa_wide.png"), QStringList());
    }

private:
    // Inserts pairs one by one; a repeated key would keep its last value.
    static QJsonObject json_object(std::initializer_list<std::pair<QString, QJsonValue>> entries)
    {
        QJsonObject out;
        for (const auto& [key, value] : entries) {
            out.insert(key, value);
        }
        return out;
    }
};

QTEST_MAIN(GongfaPageTest)
#include "gongfa_page_test.moc"
