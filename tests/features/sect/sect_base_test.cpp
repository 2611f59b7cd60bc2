/*
 * Drives the base and logs tabs of sect_page, with the donation dialog and the build-mode editor,
 * through a scripted api that records calls and answers when the test tells it to. The helpers
 * build server replies; Bench puts page, clock, host and api together. A test enters with one
 * detail reply, clicks widgets found by object name or caption, then reads labels, tips and the
 * last payload sent. An answer needs a pending request, and host.settle() comes before looking at
 * widgets that a reply or click has rebuilt, laid out or removed.
 */
#include "client/state/game_player_state.h"
#include "features/sect/sect_build_mode.h"
#include "features/sect/sect_page.h"
#include "support/menu_page_host.h"
#include "support/scripted_sect_api.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/text/elided_label.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <cmath>
#include <limits>

namespace {

using Api = ScriptedSectApi;

// The success envelope shared by detail and action replies; refusals are written out where they
// are needed.
QJsonObject ok(const QJsonValue& data)
{
    return {{"ok", true}, {"data", data}};
}

// have is what has been given so far, mine what the player carries, points the contribution per
// piece. Iron with 10, 7, 5, 4 shows as "玄铁 7/10（背包 5）" and "每份贡献 +4", and at most 3 can be given.
QJsonObject material(const QString& id, const QString& name, int need, int have, int mine, int points)
{
    return {{"id", id}, {"name", name}, {"need", need}, {"have", have}, {"mine", mine}, {"points", points}};
}

// Each kind covers 3×2 cells. unlock is the hall level shown for a kind that is still locked; an
// unlocked kind leaves it at 0.
QJsonObject catalog_entry(const QString& id, const QString& name, bool placed, bool unlocked, int unlock = 0)
{
    return {{"id", id},         {"name", name},         {"w", 3},          {"h", 2},
            {"placed", placed}, {"unlocked", unlocked}, {"unlock", unlock}};
}

// An open base: the hall with materials to give, the array at its top level, the hall of
// commissions standing but capped; two kinds wait to be built.
QJsonObject open_base(bool can_build = true)
{
    // Needs hall level 3 while the hall below has level 2, so it is listed as locked; cangjing is
    // listed as buildable. One has a description and the other an effect, and both texts must
    // show.
    QJsonObject lingyao = catalog_entry("lingyao", "灵药圃", false, false, 3);
    lingyao.insert("description", "每日产出灵药");
    QJsonObject cangjing = catalog_entry("cangjing", "藏经阁", false, true);
    cangjing.insert("effect", "宗门商店折扣");
    // The values cover the edge cases of the cards: ninglu has no count and shows as ×1, wood is
    // given in full, none of the jade is in the bag, and the last building has 9 iron in the bag
    // but a cap_reason.
    return {
        {"unlocked", true},
        {"open", true},
        {"can_build", can_build},
        {"template", "forest"},
        {"template_name", "青木林"},
        {"juling", 8},
        {"discount", 5},
        {"garden_ready", true},
        {"garden_items", QJsonArray{QJsonObject{{"id", "lingzhi"}, {"name", "灵芝"}, {"count", 3}, {"rank", 3}},
                                    QJsonObject{{"id", "ninglu"}, {"name", "凝露草"}}}},
        {"buildings", QJsonArray{QJsonObject{{"kind", "hall"},
                                             {"name", "大殿"},
                                             {"level", 2},
                                             {"max_level", 5},
                                             {"effect", "成员上限 +10"},
                                             {"next_effect", "成员上限 +15"},
                                             {"x", 4},
                                             {"y", 4},
                                             {"w", 4},
                                             {"h", 3},
                                             {"fixed", true},
                                             {"next", QJsonArray{material("iron", "玄铁", 10, 7, 5, 4),
                                                                 material("wood", "灵木", 5, 5, 2, 2),
                                                                 material("jade", "灵玉", 6, 1, 0, 3)}}},
                                 QJsonObject{{"kind", "juling"},
                                             {"name", "聚灵阵"},
                                             {"level", 3},
                                             {"max_level", 3},
                                             {"effect", "打怪修为 +8%"},
                                             {"x", 20},
                                             {"y", 4},
                                             {"w", 3},
                                             {"h", 2}},
                                 QJsonObject{{"kind", "renwu"},
                                             {"name", "任务堂"},
                                             {"level", 1},
                                             {"max_level", 4},
                                             {"cap_reason", "大殿达到 3 级后才能继续升级"},
                                             {"x", 12},
                                             {"y", 14},
                                             {"w", 3},
                                             {"h", 2},
                                             {"next", QJsonArray{material("iron", "玄铁", 4, 0, 9, 4)}}}}},
        {"catalog", QJsonArray{catalog_entry("hall", "大殿", true, true), catalog_entry("juling", "聚灵阵", true, true),
                               catalog_entry("renwu", "任务堂", false, true), lingyao, cangjing}}};
}

// The base may be opened but is not open yet. The templates are sent in both cases, so can_open
// alone decides whether the choice appears.
QJsonObject choice_base(bool can_open)
{
    return {{"unlocked", true},
            {"open", false},
            {"can_open", can_open},
            {"templates", QJsonArray{QJsonObject{{"id", "forest"}, {"name", "青木林"}, {"description", "林木葱郁"}},
                                     QJsonObject{{"id", "snow"}, {"name", "雪岭"}, {"description", "寒气凝神"}}}}};
}

QJsonObject sect_view(const QJsonValue& base, const QJsonArray& logs = {})
{
    QJsonObject view{{"sect", QJsonObject{{"id", "s7"}, {"name", "青云宗"}, {"level", 3}}},
                     {"me", QJsonObject{{"role", 3}}},
                     {"logs", logs}};
    // Only an undefined value leaves the key out. A default-built QJsonValue is null, so it is
    // sent as a null "base".
    if (!base.isUndefined()) {
        view.insert("base", base);
    }
    return view;
}

// The clock and the two recording lists are declared before host and so are destroyed after it,
// because the window and the page's connections refer to them. The lambdas hold this, so a Bench
// must stay where it was built.
struct Bench {
    SteppedClock clock;
    QStringList tips;
    QList<QJsonObject> social;
    MenuPageHost host;
    Api api;
    // Created in the constructor, handed to host there and never deleted here.
    sect_page* page = nullptr;

    explicit Bench(QSize size = PageHarness::PORTRAIT) : host(size)
    {
        // A set time keeps anything derived from the wall clock the same on every run and machine.
        clock.set_wall_time(QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc()));
        host.window.use_clock(&clock);
        page = new sect_page;
        // The api and the connections are in place before the page is hosted: enter() expects a
        // detail request to be waiting already, and tips sent during hosting are recorded too.
        page->set_api(&api);
        QObject::connect(page, &GameMenuPage::tip_requested, page, [this](const QString& tip) { tips.append(tip); });
        QObject::connect(host.state.get(), &GamePlayerState::social_requested, page,
                         [this](const QJsonObject& command) { social.append(command); });
        host.host(page);
    }
    // Answers the request that is already waiting, so it makes no reload of its own; later details
    // go through reload().
    void enter(const QJsonObject& view, int tab = sect_page::TAB_BASE)
    {
        // QVERIFY in a helper returns from the helper only. The calling test is marked as failed
        // but carries on.
        QVERIFY(api.answer_next(Api::DETAIL, ok(view)));
        page->select_tab(tab);
        host.settle();
    }
    // A new detail through a reload, as a refresh would bring it.
    void reload(const QJsonObject& view)
    {
        // The request has to be made first, as the api can answer only a pending one.
        page->reload();
        QVERIFY(api.answer_next(Api::DETAIL, ok(view)));
        host.settle();
    }
    QWidget* section(int tab = sect_page::TAB_BASE) const { return page->tab_section(tab); }
    // Collects the texts of all labels below root, at any depth. Button captions are not among
    // them, since QPushButton is no QLabel; tests read those through buttons().
    QStringList texts(QWidget* root) const
    {
        QStringList found;
        for (QLabel* label : root->findChildren<QLabel*>()) {
            auto* elided = qobject_cast<elided_label*>(label);
            // An elided label may draw a shortened text, so its full one is taken and the result
            // does not depend on the width.
            found.append(elided != nullptr ? elided->full_text() : label->text());
        }
        return found;
    }
    // The default name is null, which findChildren() takes as any name.
    QList<QPushButton*> buttons(QWidget* root, const QString& name = {}) const
    {
        return root->findChildren<QPushButton*>(name);
    }
    // Compares the whole caption, so "选择" does not find "已选择". The first match wins. Callers click
    // the result directly and therefore need a caption that is on screen.
    QPushButton* button(QWidget* root, const QString& caption) const
    {
        for (QPushButton* candidate : buttons(root)) {
            if (candidate->text() == caption) {
                return candidate;
            }
        }
        return nullptr;
    }
    // Null while no dialog is open, which lets a test check that one appeared.
    QWidget* body() const { return page->dialog() ? page->dialog()->custom_content() : nullptr; }
    // The payload of the newest call of whatever kind, so it has to be read before anything else
    // sends a request. There must have been at least one call.
    QJsonObject last_action() const { return api.calls().last().payload; }
    // Works only where the page offers the button, that is with can_build set.
    // building_needs_permission() calls the page's method directly instead.
    sect_build_mode* open_editor()
    {
        page->findChild<QPushButton*>("BuildModeButton")->click();
        host.settle();
        return page->build_mode();
    }
};

}  // namespace

// There is no init() here: a test that needs a page builds its own, so neither tests nor data rows
// share state.
class SectBaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives texts that must appear, texts that must not, and the number of template
    // panels.
    void the_base_states_data()
    {
        QTest::addColumn<QJsonValue>("base");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("panels");
        const QString summary = "宗门驻地 · 青木林";
        const QString explanation = "宗主可在此开启宗门驻地";
        const QString choose = "选择驻地地形（开启后不可更换）";
        // The base is null here, and the level named in the text falls back to 2; the next row
        // sends its own min_level of 4.
        QTest::newRow("no base record") << QJsonValue() << QStringList{"宗门达到 2 级后可开启宗门驻地"}
                                        << QStringList{summary, "宗门驻地"} << 0;
        QTest::newRow("locked") << QJsonValue(QJsonObject{{"unlocked", false}, {"min_level", 4}})
                                << QStringList{"宗门达到 4 级后可开启宗门驻地"} << QStringList{summary} << 0;
        // The templates are in the data, yet a member without can_open gets the explanation and no
        // panels.
        QTest::newRow("a member before the opening")
            << QJsonValue(choice_base(false)) << QStringList{"宗门驻地", explanation} << QStringList{choose} << 0;
        // With can_open set but nothing to choose from, neither the explanation nor the choice is
        // shown.
        QTest::newRow("the leader without templates")
            << QJsonValue(QJsonObject{{"unlocked", true}, {"can_open", true}}) << QStringList{"宗门驻地"}
            << QStringList{explanation, choose} << 0;
        QTest::newRow("the leader choosing")
            << QJsonValue(choice_base(true)) << QStringList{choose, "青木林", "雪岭"} << QStringList{explanation} << 2;
        // The summary draws on three fields: template_name, juling 8 as "+8%" and discount 5 as
        // "5%".
        QTest::newRow("open") << QJsonValue(open_base())
                              << QStringList{summary, "聚灵阵加成 +8% 打怪修为", "藏经阁折扣 5%", "待建建筑"}
                              << QStringList{choose} << 0;
    }
    void the_base_states()
    {
        QFETCH(QJsonValue, base);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QFETCH(int, panels);
        Bench bench;
        bench.enter(sect_view(base));
        const QStringList texts = bench.texts(bench.section());
        for (const QString& text : shown) {
            QVERIFY2(texts.contains(text), qPrintable(text));
        }
        for (const QString& text : absent) {
            QVERIFY2(!texts.contains(text), qPrintable(text));
        }
        QCOMPARE(bench.section()->findChildren<QWidget*>("TemplatePanel").size(), panels);
        // The button to open the base is there exactly when there are templates to pick from.
        QCOMPARE(bench.page->findChild<QPushButton*>("BaseOpenButton") != nullptr, panels > 0);
    }

    void the_chosen_template_survives_a_rebuild_and_opens_the_base()
    {
        Bench bench;
        bench.enter(sect_view(choice_base(true)));
        auto* grid = bench.section()->findChild<QWidget*>("TemplateGrid");
        QCOMPARE(static_cast<QGridLayout*>(grid->layout())->columnCount(), 2);
        // Nothing has been clicked yet: the first template offered is chosen by default.
        QCOMPARE(bench.page->chosen_template(), QStringLiteral("forest"));
        QStringList captions;
        // The chosen template's button is disabled and says so, which leaves a single button
        // captioned "选择" for the click below.
        for (QPushButton* choose : bench.buttons(bench.section(), "TemplateChoose")) {
            captions.append(choose->text() + (choose->isEnabled() ? "" : " (disabled)"));
        }
        QCOMPARE(captions, (QStringList{"已选择 (disabled)", "选择"}));
        bench.button(bench.section(), "选择")->click();
        bench.host.settle();
        QCOMPARE(bench.page->chosen_template(), QStringLiteral("snow"));
        // The reload rebuilds the tab from new data. The pick is kept because snow is still among
        // the templates.
        bench.reload(sect_view(choice_base(true)));
        QCOMPARE(bench.page->chosen_template(), QStringLiteral("snow"));
        // Looked up only after the reload, since the rebuild may have replaced the earlier button.
        // Its caption carries the pick's name.
        QPushButton* open = bench.page->findChild<QPushButton*>("BaseOpenButton");
        QCOMPARE(open->text(), QStringLiteral("开启驻地（雪岭）"));
        open->click();
        bench.host.settle();
        QVERIFY(bench.page->dialog_open());
        QVERIFY(bench.texts(bench.body()).contains(QStringLiteral("选择「雪岭」作为宗门驻地，开启后不可更换地形。")));
        // The first click only opened a dialog. The count is taken here to show that confirming
        // sends exactly one request.
        const int before = int(bench.api.calls().size());
        bench.button(bench.body(), "开启")->click();
        QCOMPARE(bench.api.calls().size(), before + 1);
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("base_open"));
        QCOMPARE(bench.last_action().value("item_id").toString(), QStringLiteral("snow"));
        // Offered templates without the pick: the first is chosen again.
        QJsonObject other = choice_base(true);
        other.insert("templates", QJsonArray{QJsonObject{{"id", "peak"}, {"name", "孤峰"}}});
        bench.api.answer_next(Api::ACTION, ok(sect_view(other)));
        bench.host.settle();
        QCOMPARE(bench.page->chosen_template(), QStringLiteral("peak"));
    }

    void the_open_base_summary_and_cards()
    {
        Bench bench;
        bench.enter(sect_view(open_base()));
        const QStringList texts = bench.texts(bench.section());
        for (const char* text :
             {"今日灵药圃可采：", "灵芝×3", "凝露草×1", "大殿 Lv.2/5", "下一级：成员上限 +15", "聚灵阵 Lv.3/3",
              "已满级", "大殿达到 3 级后才能继续升级", "玄铁 7/10（背包 5）", "每份贡献 +4"}) {
            QVERIFY2(texts.contains(QString(text)), text);
        }
        // One picture for each of the three buildings standing; the kinds waiting to be built get
        // none.
        QCOMPARE(bench.section()->findChildren<QLabel*>("BuildingPicture").size(), 3);
        // The heading "建筑" stands right before the first building's card.
        QLabel* heading = bench.section()->findChild<QLabel*>("BuildingsHeading");
        QVERIFY(heading != nullptr);
        QCOMPARE(heading->text(), QStringLiteral("建筑"));
        QWidget* first_card = bench.section()->findChildren<QLabel*>("BuildingPicture").first();
        // The picture sits somewhere inside its card, while indexOf() knows only the layout's
        // direct items. The climb stops at the widget whose parent is the section itself.
        while (first_card->parentWidget() != bench.section()) {
            first_card = first_card->parentWidget();
        }
        QLayout* column = bench.section()->layout();
        QCOMPARE(column->indexOf(heading) + 1, column->indexOf(first_card));
        // Given in full, nothing in the bag, and a capped building: only the hall's iron is open.
        QList<bool> enabled;
        for (QPushButton* give : bench.buttons(bench.section(), "MaterialDonate")) {
            enabled.append(give->isEnabled());
        }
        // In card order: the hall's iron (3 lacking, 5 in the bag), wood (5/5), jade (0 in the
        // bag), then the capped building's iron, which stays shut despite 9 in the bag.
        QCOMPARE(enabled, (QList<bool>{true, false, false, false}));
        bench.page->findChild<QPushButton*>("GardenButton")->click();
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("garden_collect"));
    }

    void building_needs_permission()
    {
        Bench bench;
        QJsonObject base = open_base(false);
        // The garden items are still in the data, so the absence of the garden line and button
        // follows from this flag alone.
        base.insert("garden_ready", false);
        bench.enter(sect_view(base));
        QVERIFY(bench.page->findChild<QPushButton*>("EnterBaseButton") != nullptr);
        QVERIFY(bench.page->findChild<QPushButton*>("BuildModeButton") == nullptr);
        QVERIFY(bench.page->findChild<QPushButton*>("GardenButton") == nullptr);
        QVERIFY(bench.page->findChild<QWidget*>("GardenLine") == nullptr);
        // Called past the absent button: the method itself has to refuse without can_build.
        bench.page->open_build_mode();
        QVERIFY(!bench.page->build_mode_open());
    }

    // A catalogue entry waits to be built only if it is neither marked placed nor found among the
    // buildings. Of the five, hall and juling drop out by the mark and renwu by its building.
    void the_unbuilt_rule()
    {
        const QList<QJsonObject> waiting = sect_page::unbuilt(open_base());
        QStringList ids;
        for (const QJsonObject& entry : waiting) {
            ids.append(entry.value("id").toString());
        }
        // The hall of commissions is not marked placed, but it stands.
        QCOMPARE(ids, (QStringList{"lingyao", "cangjing"}));
        Bench bench;
        bench.enter(sect_view(open_base()));
        const QStringList texts = bench.texts(bench.section());
        // The line joins the size from w and h with the hall level from unlock; an unlocked kind
        // says that it can be built instead.
        QVERIFY(texts.contains(QStringLiteral("灵药圃（3×2）：需大殿 3 级")));
        QVERIFY(texts.contains(QStringLiteral("每日产出灵药")));
        QVERIFY(texts.contains(QStringLiteral("藏经阁（3×2）：可建造（宗主/副宗主在建筑模式摆放）")));
        QVERIFY(texts.contains(QStringLiteral("宗门商店折扣")));
        QVERIFY(!texts.contains(QStringLiteral("任务堂（3×2）：可建造（宗主/副宗主在建筑模式摆放）")));
    }

    // Each row presses one step in a fresh dialog. The limit is 3, the smaller of 10 - 7 lacking
    // and 5 in the bag, and the amount starts there.
    void donation_clamps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("amount");
        QTest::newRow("starts at the limit") << ""
                                             << "3";
        // 3 + 10 = 13 comes back to 3.
        QTest::newRow("+10 keeps the limit") << "+10"
                                             << "3";
        // 3 - 10 = -7 comes up to 1, as a donation is never less than one piece.
        QTest::newRow("-10 gives one") << "-10"
                                       << "1";
        QTest::newRow("-1 from the limit") << "-1"
                                           << "2";
        QTest::newRow("最大") << "最大"
                              << "3";
    }
    void donation_clamps()
    {
        QFETCH(QString, step);
        QFETCH(QString, amount);
        Bench bench;
        bench.enter(sect_view(open_base()));
        // The first such button belongs to the hall's iron.
        bench.buttons(bench.section(), "MaterialDonate").first()->click();
        bench.host.settle();
        QVERIFY(bench.body() != nullptr);
        QVERIFY(bench.texts(bench.body()).contains(QStringLiteral("为「大殿」捐献玄铁")));
        QVERIFY(bench.texts(bench.body()).contains(QStringLiteral("已捐 7/10 · 背包 5 · 每份贡献 +4")));
        // The first row has no step and checks the amount as the dialog opens.
        if (!step.isEmpty()) {
            bench.button(bench.body(), step)->click();
        }
        QCOMPARE(bench.body()->findChild<QLabel*>("DonationAmount")->text(), amount);
        // The gain follows the amount at 4 points each: 3 pieces give +12, 1 piece gives +4.
        QCOMPARE(bench.body()->findChild<QLabel*>("DonationGain")->text(),
                 QStringLiteral("预计获得贡献 +%1").arg(amount.toInt() * 4));
    }

    // Hostile counts on a building's material, reached by pressing "捐献" as the player does:
    // the figures stick at the ends of the range, never wrap, and the name shows as sent.
    void donation_with_hostile_counts_data()
    {
        // Counts are expected as signed 64-bit integers, so the ends of that range are where
        // larger figures must stop.
        const QString top = QString::number(std::numeric_limits<qint64>::max());
        const QString bottom = QString::number(std::numeric_limits<qint64>::min());
        QTest::addColumn<QJsonValue>("need");
        QTest::addColumn<QJsonValue>("have");
        QTest::addColumn<QJsonValue>("mine");
        QTest::addColumn<QJsonValue>("points");
        // line is the text on the card, amount and gain those in the dialog. An empty amount means
        // that nothing can be given and the button is disabled.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("gain");
        // need and mine stop at the top and have at the bottom. need - have would leave the range
        // and stops at the top too, as does that amount times 4.
        QTest::newRow("need less have overflows")
            << QJsonValue(1e300) << QJsonValue(-1e300) << QJsonValue(1e300) << QJsonValue(4)
            << "玄%1铁 " + bottom + "/" + top + "（背包 " + top + "）" << top << "预计获得贡献 +" + top;
        // A number sent as a string of digits is read exactly. The lack, top + 5, stays at the
        // top, so the 7 in the bag set the limit, and 7 times the points stops at the top.
        QTest::newRow("need as digits at the top")
            << QJsonValue("9223372036854775807") << QJsonValue(-5) << QJsonValue(7) << QJsonValue(1e300)
            << "玄%1铁 -5/" + top + "（背包 7）"
            << "7"
            << "预计获得贡献 +" + top;
        // The limit is the usual 3; 3 times the lowest value has to stay at the bottom instead of
        // wrapping round.
        QTest::newRow("points at the bottom")
            << QJsonValue(10) << QJsonValue(7) << QJsonValue(5) << QJsonValue(-1e300) << "玄%1铁 7/10（背包 5）"
            << "3"
            << "预计获得贡献 +" + bottom;
        // Here need - have goes below the bottom. Wrapped round, it would become a huge positive
        // lack and enable the button.
        QTest::newRow("need at the bottom") << QJsonValue(-1e300) << QJsonValue(1) << QJsonValue(5) << QJsonValue(4)
                                            << "玄%1铁 1/" + bottom + "（背包 5）"
                                            << ""
                                            << "";
        // Infinity and NaN count as 0, unlike 1e300, which goes to the end of the range. With 0 of
        // 0 needed, the 3 in the bag cannot be given.
        QTest::newRow("infinite and NaN counts")
            << QJsonValue(std::numeric_limits<double>::infinity()) << QJsonValue(std::nan("")) << QJsonValue(3)
            << QJsonValue(-std::numeric_limits<double>::infinity()) << "玄%1铁 0/0（背包 3）"
            << ""
            << "";
        // Text that is no number, an array and a bool all count as 0. The "%1" in the name would
        // be filled in if a later QString::arg() ran over a text already containing it.
        QTest::newRow("wrong types and markers") << QJsonValue("%1") << QJsonValue(QJsonArray{1}) << QJsonValue("%2")
                                                 << QJsonValue(true) << "玄%1铁 0/0（背包 0）"
                                                 << ""
                                                 << "";
    }
    void donation_with_hostile_counts()
    {
        QFETCH(QJsonValue, need);
        QFETCH(QJsonValue, have);
        QFETCH(QJsonValue, mine);
        QFETCH(QJsonValue, points);
        QFETCH(QString, line);
        QFETCH(QString, amount);
        QFETCH(QString, gain);
        QJsonObject base = open_base();
        QJsonArray buildings = base.value("buildings").toArray();
        QJsonObject hall = buildings.first().toObject();
        // Replaces the hall's whole list, so the first donate button belongs to this material.
        hall.insert("next", QJsonArray{QJsonObject{{"id", "iron"},
                                                   {"name", "玄%1铁"},
                                                   {"need", need},
                                                   {"have", have},
                                                   {"mine", mine},
                                                   {"points", points}}});
        // value() and toObject() gave copies, so the changed hall goes back into the array and the
        // array back into the base.
        buildings.replace(0, hall);
        base.insert("buildings", buildings);
        Bench bench;
        bench.enter(sect_view(base));
        QVERIFY2(bench.texts(bench.section()).contains(line), qPrintable(bench.texts(bench.section()).join('|')));
        QPushButton* donate = bench.buttons(bench.section(), "MaterialDonate").first();
        QCOMPARE(donate->isEnabled(), !amount.isEmpty());
        // The disabled button is all there is to check in these rows, as no dialog can be opened
        // from it.
        if (amount.isEmpty()) {
            return;
        }
        donate->click();
        bench.host.settle();
        QVERIFY(bench.texts(bench.body()).contains(QStringLiteral("为「大殿」捐献玄%1铁")));
        // Past eight digits the stepper reads the amount in 亿; the request carries it whole.
        const QString caption = amount.size() > 8 ? QStringLiteral("92233720368.5亿") : amount;
        auto* shown = bench.body()->findChild<QLabel*>("DonationAmount");
        QCOMPARE(shown->text(), caption);
        // The amount is at its limit already. At the top of the range, adding 10 must not overflow
        // before the clamp.
        bench.button(bench.body(), "+10")->click();
        QCOMPARE(shown->text(), caption);
        QCOMPARE(bench.body()->findChild<QLabel*>("DonationGain")->text(), gain);
        if (amount.size() > 8) {
            // The longest figures still fit their labels.
            const QStringList problems = bench.host.window.save_checked_png("sect_base_donation_clamped.png");
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        }
        bench.body()->findChild<QPushButton*>("DialogAction")->click();
        // Read as a 64-bit integer: a double cannot hold 9223372036854775807, so the payload must
        // not have passed through one.
        QCOMPARE(QString::number(bench.last_action().value("amount").toInteger()), amount);
    }

    // The lower bound wins: a limit of 0 still gives 1. Whether there is anything to give must
    // therefore be decided before clamping, as nothing_to_give_opens_nothing() checks.
    void clamp_donation_keeps_one_to_the_limit()
    {
        QCOMPARE(sect_page::clamp_donation(13, 3), 3);
        QCOMPARE(sect_page::clamp_donation(-7, 3), 1);
        QCOMPARE(sect_page::clamp_donation(5, 0), 1);
        QCOMPARE(sect_page::donation_limit(material("iron", "玄铁", 10, 7, 5, 4)), 3);
        // Here 10 - 2 = 8 are lacking, but the bag holds only 5, so the bag sets the limit.
        QCOMPARE(sect_page::donation_limit(material("iron", "玄铁", 10, 2, 5, 4)), 5);
    }

    // Follows one donation through a refusal and a second try. The dialog closes only on success,
    // so the player's amount is not lost.
    void a_donation_is_sent_and_closes_on_success()
    {
        Bench bench;
        bench.enter(sect_view(open_base()));
        bench.buttons(bench.section(), "MaterialDonate").first()->click();
        bench.host.settle();
        // Moves off the starting amount of 3, so that the 2 found after the refusal shows that the
        // choice was kept and not reset.
        bench.button(bench.body(), "-1")->click();
        QPushButton* give = bench.body()->findChild<QPushButton*>("DialogAction");
        give->click();
        // Disabled while the request is pending, which keeps a second click from sending the
        // donation twice.
        QVERIFY(!give->isEnabled());
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("build_donate"));
        // item_id names the building and target_id the material.
        QCOMPARE(bench.last_action().value("item_id").toString(), QStringLiteral("hall"));
        QCOMPARE(bench.last_action().value("target_id").toString(), QStringLiteral("iron"));
        QCOMPARE(bench.last_action().value("amount").toInt(), 2);
        bench.api.answer_next(Api::ACTION, {{"ok", false}, {"code", "SECT_BUSY"}, {"message", "材料不足"}});
        QVERIFY(bench.page->dialog_open());
        // The pointer taken before the answer is used again here and for the second click, so a
        // refusal must leave the dialog's widgets in place.
        QVERIFY(give->isEnabled());
        QCOMPARE(bench.body()->findChild<QLabel*>("DonationAmount")->text(), QStringLiteral("2"));
        give->click();
        bench.api.answer_next(Api::ACTION, ok(sect_view(open_base())));
        bench.host.settle();
        QVERIFY(!bench.page->dialog_open());
        QCOMPARE(bench.tips.last(), QStringLiteral("捐献成功，贡献已到账"));
    }

    void nothing_to_give_opens_nothing()
    {
        Bench bench;
        bench.enter(sect_view(open_base()));
        // The jade's button is disabled on the card, so the method is called directly. It has to
        // check the limit itself and answer with a tip that names the material.
        bench.page->open_build_donate(QJsonObject{{"kind", "hall"}}, material("jade", "灵玉", 6, 1, 0, 3));
        bench.host.settle();
        QVERIFY(!bench.page->dialog_open());
        QCOMPARE(bench.tips.last(), QStringLiteral("背包里没有可捐献的灵玉"));
    }

    // Leaving for the base has to close both the editor and the dialog above it, then send one
    // command and move to one page. The lists are compared whole, so an extra entry would fail
    // too.
    void going_to_the_base()
    {
        Bench bench;
        bench.enter(sect_view(open_base()));
        sect_build_mode* editor = bench.open_editor();
        QVERIFY(editor != nullptr);
        // Only puts a dialog on screen; it is never confirmed, so its command is not sent.
        bench.page->confirm(QStringLiteral("开启宗门驻地"), QStringLiteral("?"), {{"kind", "sign"}});
        bench.host.settle();
        QVERIFY(bench.page->dialog_open());
        bench.page->findChild<QPushButton*>("EnterBaseButton")->click();
        bench.host.settle();
        QVERIFY(!bench.page->build_mode_open());
        QVERIFY(!bench.page->dialog_open());
        QCOMPARE(bench.social, (QList<QJsonObject>{QJsonObject{{"type", "sect_enter"}}}));
        QCOMPARE(bench.host.pages, QStringList{"world"});
    }

    void the_editor_opens_on_its_layer_and_follows_the_details()
    {
        Bench bench;
        bench.enter(sect_view(open_base()));
        // A donation dialog is left open on purpose of the check below: opening the editor must
        // close it.
        bench.buttons(bench.section(), "MaterialDonate").first()->click();
        bench.host.settle();
        QVERIFY(bench.page->dialog_open());
        // A QPointer turns null when the widget is deleted, which lets the last check tell a
        // deleted editor from a hidden one.
        QPointer<sect_build_mode> editor = bench.open_editor();
        QVERIFY(editor);
        QVERIFY(!bench.page->dialog_open());
        QCOMPARE(GameOverlayStack::of(bench.page).layer_of(editor), sect_build_mode::LAYER);
        QCOMPARE(editor->geometry(), bench.page->rect());
        QCOMPARE(editor->base, open_base());
        // Portrait gives the full layout; the landscape test expects compact to be true.
        QCOMPARE(editor->compact, false);
        // A second ask while one is open changes nothing.
        bench.page->open_build_mode();
        QCOMPARE(bench.page->build_mode(), editor.data());

        QJsonObject moved = open_base();
        moved.insert("template_name", "雪岭");
        // A new detail updates the open editor in place: the same object stays, with a new title,
        // so a refresh does not interrupt someone who is building.
        bench.reload(sect_view(moved));
        QCOMPARE(bench.page->build_mode(), editor.data());
        QCOMPARE(editor->title_label()->text(), QStringLiteral("建筑模式 · 雪岭"));

        // Losing can_build closes the editor. The page reports it closed at once, while the
        // deletion is checked only after events have run.
        bench.reload(sect_view(open_base(false)));
        QVERIFY(!bench.page->build_mode_open());
        bench.host.settle();
        QVERIFY(editor.isNull());
    }

    // The editor can end by its own exit button or through the page's deactivate(). Either way it
    // must be deleted, and after the first it can be opened again.
    void the_editor_closes_itself_and_with_the_page()
    {
        Bench bench;
        bench.enter(sect_view(open_base()));
        QPointer<sect_build_mode> editor = bench.open_editor();
        editor->exit_button()->click();
        QVERIFY(!bench.page->build_mode_open());
        bench.host.settle();
        QVERIFY(editor.isNull());
        editor = bench.open_editor();
        QVERIFY(editor);
        bench.page->deactivate();
        bench.host.settle();
        QVERIFY(editor.isNull());
    }

    // selected tells whether the building stays picked: a placed one is let go, while after a
    // refusal or a busy page it is kept for another try.
    void placements_show_the_page_toasts_in_the_editor_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("selected");
        QTest::newRow("placed") << 0 << "建筑已摆放" << false;
        QTest::newRow("refused by the server") << 1 << "位置已被占用" << true;
        QTest::newRow("another action in flight") << 2 << "操作正在处理，请稍候" << true;
    }
    void placements_show_the_page_toasts_in_the_editor()
    {
        QFETCH(int, outcome);
        QFETCH(QString, hint);
        QFETCH(bool, selected);
        Bench bench;
        bench.enter(sect_view(open_base()));
        sect_build_mode* editor = bench.open_editor();
        QVERIFY(editor->select("cangjing"));
        // Read before confirming, because a successful placement clears the selection that the
        // ghost belongs to.
        const QPoint spot = editor->ghost();
        if (outcome == 2) {
            // This action is left unanswered, so the page is still busy when the placement is
            // confirmed.
            bench.page->act({{"kind", "sign"}});
        }
        // Counted after the blocking action, so an unchanged number means that the placement was
        // never sent.
        const int before = int(bench.api.calls().size());
        editor->confirm_button()->click();
        if (outcome == 2) {
            QCOMPARE(bench.api.calls().size(), before);
        } else {
            QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("build_place"));
            QCOMPARE(bench.last_action().value("item_id").toString(), QStringLiteral("cangjing"));
            QCOMPARE(bench.last_action().value("x").toInt(), spot.x());
            QCOMPARE(bench.last_action().value("y").toInt(), spot.y());
            bench.api.answer(bench.api.latest(Api::ACTION),
                             outcome == 0 ? ok(sect_view(open_base()))
                                          : QJsonObject{{"ok", false}, {"code", "SECT_CELL_TAKEN"}, {"message", hint}});
        }
        bench.host.settle();
        // In all three outcomes the editor stops waiting, and its hint repeats the page's last tip
        // word for word.
        QVERIFY(!editor->placing());
        QCOMPARE(editor->hint_label()->text(), hint);
        QCOMPARE(editor->selected().isEmpty(), !selected);
        QCOMPARE(bench.tips.last(), hint);
    }

    void the_logs_tab()
    {
        Bench bench;
        bench.enter(sect_view(open_base()), sect_page::TAB_LOGS);
        QVERIFY(bench.texts(bench.section(sect_page::TAB_LOGS)).contains(QStringLiteral("暂无动态")));
        // The same second as the Bench clock. The second entry lies an hour later, and rows keep
        // the order in which they were sent.
        const qint64 when = 1700000000;
        bench.reload(sect_view(open_base(), QJsonArray{QJsonObject{{"time", when}, {"text", "<b>云中子</b>升级了大殿"}},
                                                       QJsonObject{{"time", when + 3600}, {"text", "小明加入宗门"}}}));
        const QList<QWidget*> rows = bench.section(sect_page::TAB_LOGS)->findChildren<QWidget*>("LogRow");
        QCOMPARE(rows.size(), 2);
        // Each row holds the time first and the text second. Expected times come from
        // format_time() itself, so the test does not depend on how it writes them.
        QCOMPARE(bench.texts(rows[0]), (QStringList{sect_page::format_time(when), "<b>云中子</b>升级了大殿"}));
        QCOMPARE(bench.texts(rows[1]), (QStringList{sect_page::format_time(when + 3600), "小明加入宗门"}));
        // Log texts contain names from players, so markup must be shown as typed and not be
        // interpreted.
        for (QLabel* label : rows[0]->findChildren<QLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        bench.host.settle();
        // The time and the text stand side by side, neither drawn over the other.
        for (QWidget* row : rows) {
            const QList<QLabel*> parts = row->findChildren<QLabel*>();
            QCOMPARE(parts.size(), 2);
            QVERIFY(!parts[0]->geometry().intersects(parts[1]->geometry()));
            // The time label gets at least the width it asks for, so it is not cut off.
            QVERIFY(parts[0]->sizeHint().width() <= parts[0]->width());
        }
        // The call returns a list of the problems it found, and an empty list is the pass.
        const QStringList problems = bench.host.window.save_checked_png("sect_logs_tab.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    // Renders four states one after another in a single page: the tab, the donation, the editor
    // with a building picked, and the template choice. Each is closed before the next, or it would
    // lie over the following picture.
    void the_base_tab_renders()
    {
        Bench bench;
        bench.enter(sect_view(open_base()));
        QStringList problems = bench.host.window.save_checked_png("sect_base_tab.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        bench.buttons(bench.section(), "MaterialDonate").first()->click();
        bench.host.settle();
        problems = bench.host.window.save_checked_png("sect_base_donation.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        bench.page->close_dialog();
        sect_build_mode* editor = bench.open_editor();
        QVERIFY(editor->select("cangjing"));
        bench.host.settle();
        problems = bench.host.window.save_checked_png("sect_base_build_mode.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        bench.page->close_build_mode();
        bench.reload(sect_view(choice_base(true)));
        problems = bench.host.window.save_checked_png("sect_base_choice.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    // Does not use Bench, whose constructor hosts the page at once: the landscape layout and the
    // hidden header are set here before hosting.
    void the_base_tab_renders_in_landscape()
    {
        SteppedClock clock;
        MenuPageHost host(PageHarness::LANDSCAPE);
        host.window.use_clock(&clock);
        Api api;
        auto* page = new sect_page;
        page->landscape_layout = true;
        page->set_header_visible(false);
        page->set_api(&api);
        host.host(page);
        // Hosting has left a detail request pending, as in Bench::enter(), and the tab has content
        // only once it is answered.
        QVERIFY(api.answer_next(Api::DETAIL, ok(sect_view(open_base()))));
        page->select_tab(sect_page::TAB_BASE);
        host.settle();
        QStringList problems = host.window.save_checked_png("sect_base_tab_landscape.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        // Opened by the method and not by a click; can_build is set in this base, so the page
        // allows it.
        page->open_build_mode();
        host.settle();
        QVERIFY(page->build_mode()->compact);
        problems = host.window.save_checked_png("sect_base_build_mode_landscape.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(SectBaseTest)
#include "sect_base_test.moc"
