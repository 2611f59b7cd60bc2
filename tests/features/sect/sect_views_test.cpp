/*
 * Drives a sect_page against a scripted server, a stepped clock and a host window, then checks
 * captions, enabled states, label texts and the payloads that clicks send. A test builds a Bench,
 * sets the player sections it needs, and calls outside() or inside() to answer the page's first
 * load with a canned view. It then acts on real widgets found by object name or caption and reads
 * the outgoing request from the API's call log. Replies are given by hand, so a test can also look
 * at the page while a request is still pending. Expected values lean on the numbers in the canned
 * views, so changing a view means rechecking the tests that use it.
 */
#include "client/state/game_player_state.h"
#include "features/sect/sect_page.h"
#include "support/menu_page_host.h"
#include "support/scripted_sect_api.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/text/elided_label.h"

#include <QComboBox>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>

namespace {

using Api = ScriptedSectApi;
// Epoch seconds, the same unit as can_join_at. Cooldowns are written as offsets from it, so NOW +
// 3 ends three seconds after the bench starts.
constexpr qint64 NOW = 1700000000;

// Builds the success envelope only. A refusal has no data field and is written out where it is
// needed, with ok false, a code and a message.
QJsonObject ok(const QJsonValue& data)
{
    return {{"ok", true}, {"data", data}};
}

// The role and total passed here decide where the row lands in the sorted list; online does not
// outrank role, as the offline role 3 member still comes before the online role 1 member.
QJsonObject member(const QString& id, const QString& name, int role, bool online, int total)
{
    return {{"id", id}, {"name", name}, {"role", role}, {"online", online}, {"total", total}, {"realm", "筑基"}};
}

// The values are picked for their edge cases. next_exp 0 stands for a sect at its top level, and
// the notice holds markup that must appear literally. The levels table describes level 2 only
// (bonus 9) while the sect is level 3, so a bonus of 9 on screen would mean the wrong row was
// used. Members are deliberately out of order, and p1 matches the character id set by Bench, which
// makes that row the player's own.
QJsonObject inside_view(int role)
{
    return {{"sect", QJsonObject{{"id", "s7"},
                                 {"name", "青云宗"},
                                 {"level", 3},
                                 {"leader", "云中子"},
                                 {"members", 4},
                                 {"capacity", 30},
                                 {"exp", 50},
                                 {"next_exp", 0},
                                 {"notice", "<b>同心</b>"},
                                 {"min_realm", 25}}},
            {"me", QJsonObject{{"role", role}, {"contribution", 12}, {"total", 40}, {"donated_today", 29500}}},
            {"rules", QJsonObject{{"levels", QJsonArray{QJsonObject{{"level", 2}, {"bonus", 9}}}}}},
            {"applications", QJsonArray{QJsonObject{{"id", "c9"}, {"name", "小明"}, {"profession", "sword"}}}},
            {"members", QJsonArray{member("m1", "甲", 0, true, 10), member("m2", "乙", 1, true, 5),
                                   member("m3", "丙", 3, false, 1), member("p1", "我自己", role, true, 40),
                                   member("m5", "丁", 0, true, 30)}}};
}

// Role -1 marks a player without a sect, and can_join_at 0 means no cooldown. The rules carry
// create_cost but no realm requirement for founding, so the stage 7 in the form tests comes from
// the page's side.
QJsonObject outside_view(const QJsonArray& applied, qint64 can_join_at = 0)
{
    return {{"me", QJsonObject{{"role", -1}, {"can_join_at", can_join_at}}},
            {"my_applications", applied},
            {"rules", QJsonObject{{"create_cost", 30000}}}};
}

// join_mode 0 takes applications, 1 joins at once and 2 is closed. Level, leader and notice are
// left out, so a row built here also exercises the page's defaults, such as Lv.1 for a missing
// level.
QJsonObject sect_row(const QString& id, const QString& name, int mode = 0, int min_realm = 0)
{
    return {{"id", id},     {"name", name},  {"join_mode", mode}, {"min_realm", min_realm},
            {"members", 3}, {"capacity", 20}};
}

// Members are destroyed in reverse order of declaration, so clock and tips outlive host, whose
// window is given the clock's address and whose page reports into tips. The bench hands out
// pointers to its own members and must therefore stay where it was built.
struct Bench {
    SteppedClock clock;
    QStringList tips;
    MenuPageHost host;
    Api api;
    sect_page* page = nullptr;

    // The order matters: the time, the character id, the API and the tip handler are all in place
    // before the page is hosted. outside() and inside() only answer requests and never ask for a
    // load themselves.
    Bench()
    {
        clock.set_wall_time(QDateTime::fromSecsSinceEpoch(NOW, QTimeZone::utc()));
        host.window.use_clock(&clock);
        host.state->character_id = "p1";
        page = new sect_page;
        page->set_api(&api);
        // Passing page as the context object ends the connection with the page, so the lambda
        // cannot run for a page that is gone.
        QObject::connect(page, &GameMenuPage::tip_requested, page, [this](const QString& tip) { tips.append(tip); });
        host.host(page);
    }
    // Brings the page to the view of a player without a sect. That view needs two replies, the
    // detail first and then the sect list.
    void outside(const QJsonObject& view, const QJsonArray& rows = {})
    {
        api.answer_next(Api::DETAIL, ok(view));
        // The page count is fixed at 2 whatever rows are given, so the list starts with a next
        // page even when it holds a single sect or none.
        api.answer_next(Api::LIST, ok(QJsonObject{{"sects", rows}, {"pages", 2}}));
        host.settle();
    }
    // A player in a sect needs the detail reply alone; no sect list is answered here.
    void inside(int role)
    {
        api.answer_next(Api::DETAIL, ok(inside_view(role)));
        host.settle();
    }
    // Matches the exact caption and skips hidden buttons, since the page can hold widgets of a
    // view that is not showing. isVisibleTo() asks about visibility relative to the page, so it
    // does not depend on the window being on screen. A null result is meaningful: the role tests
    // use it to prove that a button is absent.
    QPushButton* button(const QString& caption) const
    {
        for (QPushButton* candidate : page->findChildren<QPushButton*>()) {
            if (candidate->text() == caption && candidate->isVisibleTo(page)) {
                return candidate;
            }
        }
        return nullptr;
    }
    // Null while no dialog is open. It is fetched anew at each use because one dialog can replace
    // another, as when a member card gives way to a confirmation.
    QWidget* body() const { return page->dialog() ? page->dialog()->custom_content() : nullptr; }
    // Returns the payload of the latest call of whatever kind, so read it right after the click,
    // before a reload or another request adds to the log. At least one call must have been made.
    QJsonObject last_action() const { return api.calls().last().payload; }
};

}  // namespace

// QTest runs each private slot as a test. A slot with the suffix _data runs first and feeds the
// slot of the same name one row at a time, so the two names must stay in step. Every run builds
// its own Bench, and no page state carries over between rows.
class SectViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix the precedence of the rules, not just each rule alone: several of them break
    // more than one condition and expect the caption of the stronger one.
    void sect_row_buttons_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("min_realm");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("applications");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("cooldown");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("review") << 0 << 0 << 5 << 0 << false << false << "申请" << true;
        QTest::newRow("joins at once") << 1 << 0 << 5 << 0 << false << false << "加入" << true;
        // Also short on realm (stage 0 against 30) and at the limit of three applications, so this
        // shows that a closed sect is reported ahead of both.
        QTest::newRow("closed") << 2 << 30 << 0 << 3 << false << false << "关闭招收" << false;
        QTest::newRow("realm short, joins at once") << 1 << 9 << 5 << 0 << false << false << "境界不足" << false;
        QTest::newRow("three held") << 0 << 0 << 5 << 3 << false << false << "申请已满" << false;
        // The limit of three counts applications, and joining at once makes none, so the button
        // stays usable.
        QTest::newRow("three held, joins at once") << 1 << 0 << 5 << 3 << false << false << "加入" << true;
        // A cooldown disables the button but leaves its caption alone; the row above it in rank
        // would otherwise hide the reason.
        QTest::newRow("cooldown") << 0 << 0 << 5 << 0 << false << true << "申请" << false;
        // Cancelling stays possible during a cooldown, because it withdraws a request and joins
        // nothing.
        QTest::newRow("applied, during cooldown") << 0 << 0 << 5 << 1 << true << true << "已申请（取消）" << true;
    }
    void sect_row_buttons()
    {
        QFETCH(int, mode);
        QFETCH(int, min_realm);
        QFETCH(int, stage);
        QFETCH(int, applications);
        QFETCH(bool, applied);
        QFETCH(bool, cooldown);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        Bench bench;
        bench.host.set_section("cultivation", QJsonObject{{"stage", stage}});
        QJsonArray held;
        for (int index = 0; index < applications; ++index) {
            // Only the first id may be the listed sect. With three held and applied false the ids
            // are other0, other1 and other2, which fill the limit without touching x1.
            held.append(index == 0 && applied ? QString("x1") : QString("other%1").arg(index));
        }
        bench.outside(outside_view(held, cooldown ? NOW + 600 : 0), {sect_row("x1", "天剑门", mode, min_realm)});
        QPushButton* button = bench.page->findChild<QPushButton*>("SectRowButton");
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->isEnabled(), enabled);
        // A disabled button ignores click(), so there is a payload to check only in the enabled
        // rows. Joining at once sends the same kind, "apply", as a normal application.
        if (enabled) {
            button->click();
            QCOMPARE(bench.last_action().value("kind").toString(), applied ? "cancel_apply" : "apply");
            QCOMPARE(bench.last_action().value("target_id").toString(), QStringLiteral("x1"));
        }
    }

    // The count comes from the applied ids, while names can come only from sects on the current
    // list page. An id that is not listed still counts but cannot be named.
    void the_applications_line_data()
    {
        QTest::addColumn<QJsonArray>("applied");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << QJsonArray{} << "我的申请（0/3）：暂无";
        QTest::newRow("one of two shown") << QJsonArray{"x1", "far"} << "我的申请（2/3）：天剑门等 2 个宗门";
        QTest::newRow("neither shown") << QJsonArray{"far", "away"} << "我的申请（2/3）：2 个宗门";
        // The ids are given as x2, x1 but the names come out with x1 first: the line follows the
        // order of the list, not of the applications.
        QTest::newRow("both shown") << QJsonArray{"x2", "x1"} << "我的申请（2/3）：天剑门、玄水宫";
    }
    void the_applications_line()
    {
        QFETCH(QJsonArray, applied);
        QFETCH(QString, line);
        Bench bench;
        bench.outside(outside_view(applied), {sect_row("x1", "天剑门"), sect_row("x2", "玄水宫")});
        QCOMPARE(bench.page->findChild<QLabel*>("ApplicationsLine")->text(), line);
    }

    // Pages are numbered from 0 in requests and from 1 on screen. The same next button is held
    // through the whole test, so the page has to update it in place.
    void paging_follows_the_list()
    {
        Bench bench;
        bench.outside(outside_view({}), {sect_row("x1", "天剑门")});
        auto* next = bench.button("下一页");
        QVERIFY(!bench.button("上一页")->isEnabled());
        QVERIFY(next->isEnabled());
        next->click();
        QCOMPARE(bench.api.calls().last().page, 1);
        // The request for page 1 is still unanswered here, and the button is off so that a second
        // click cannot run past the end. After the reply it stays off for another reason: page 1
        // is the last of 2.
        QVERIFY(!next->isEnabled());
        bench.api.answer_next(Api::LIST, ok(QJsonObject{{"sects", QJsonArray{}}, {"page", 1}, {"pages", 2}}));
        QVERIFY(!next->isEnabled());
        bench.page->search(QStringLiteral("无名"));
        // This reply has neither page nor pages. The search must fall back to the first page of
        // one, shown as "1 / 1", instead of keeping the page 1 of 2 from before.
        bench.api.answer_next(Api::LIST, ok(QJsonObject{{"sects", QJsonArray{}}}));
        QCOMPARE(bench.page->list_page(), 0);
        QVERIFY(!next->isEnabled());
        QStringList texts;
        for (QLabel* label : bench.page->outside_view()->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        QVERIFY(texts.contains(QStringLiteral("1 / 1")));
        QVERIFY(texts.contains(QStringLiteral("没有找到相关宗门")));
    }

    // Each failing row misses one condition by the smallest step: 29999 coins against 30000, stage
    // 6 against 7, or one character where two are needed. The amount held is part of the expected
    // text, so the label must be rebuilt from the wallet.
    void the_create_form_data()
    {
        QTest::addColumn<qint64>("coins");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enough") << qint64(30000) << 7 << "青云"
                                << "花费 30000 银两（持有 30000）\n需要境界 第 7 重 以上" << true;
        QTest::newRow("one character") << qint64(30000) << 7 << "青"
                                       << "花费 30000 银两（持有 30000）\n需要境界 第 7 重 以上" << false;
        QTest::newRow("one coin short") << qint64(29999) << 7 << "青云"
                                        << "花费 30000 银两（持有 29999）\u3000银两不足\n需要境界 第 7 重 以上"
                                        << false;
        QTest::newRow("realm short") << qint64(40000) << 6 << "青云"
                                     << "花费 30000 银两（持有 40000）\n需要境界 第 7 重 以上\u3000境界不足" << false;
    }
    void the_create_form()
    {
        QFETCH(qint64, coins);
        QFETCH(int, stage);
        QFETCH(QString, name);
        QFETCH(QString, cost);
        QFETCH(bool, enabled);
        Bench bench;
        bench.host.set_section("coins", coins);
        bench.host.set_section("cultivation", QJsonObject{{"stage", stage}});
        bench.outside(outside_view({}));
        bench.button("创建宗门")->click();
        bench.host.settle();
        QVERIFY(bench.body() != nullptr);
        bench.body()->findChild<QLineEdit*>("CreateName")->setText(name);
        auto* label = bench.body()->findChild<QLabel*>("CreateCost");
        QCOMPARE(label->text(), cost);
        // The warning colour is for missing coins or realm only. A name that is too short disables
        // the button without colouring the cost, which is why the row with one character expects
        // no warning.
        QCOMPARE(label->styleSheet().contains(sect_page::WARN.name()), !enabled && name.size() >= 2);
        QPushButton* create = bench.body()->findChild<QPushButton*>("DialogAction");
        QCOMPARE(create->isEnabled(), enabled);
        if (enabled) {
            bench.body()->findChild<QPushButton*>("Emblem4")->click();
            create->click();
            QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("create"));
            QCOMPARE(bench.last_action().value("name").toString(), name);
            QCOMPARE(bench.last_action().value("emblem").toInt(), 4);
            // The button is off while the request is pending, so a double click cannot found two
            // sects.
            QVERIFY(!create->isEnabled());
            // A refusal must leave the dialog open with the typed name intact and the button
            // usable again. The create pointer is used again afterwards, so the dialog may not be
            // rebuilt on failure.
            bench.api.answer_next(Api::ACTION,
                                  QJsonObject{{"ok", false}, {"code", "NAME_TAKEN"}, {"message", "宗门名已被占用"}});
            bench.host.settle();
            QVERIFY(bench.page->dialog_open());
            QCOMPARE(bench.body()->findChild<QLineEdit*>("CreateName")->text(), name);
            QVERIFY(create->isEnabled());
            create->click();
            // The reply to a successful action is a whole new view, here that of a leader, and it
            // is what closes the dialog.
            bench.api.answer_next(Api::ACTION, ok(inside_view(3)));
            bench.host.settle();
            QVERIFY(!bench.page->dialog_open());
        }
    }

    // Names are typed in characters as a reader counts them, one line: a character outside the
    // basic plane is never cut in half, and a control character never reaches the server.
    void the_sect_name_counts_characters_data()
    {
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("four emoji") << emoji.repeated(4) << emoji.repeated(4) << true;
        QTest::newRow("seven emoji") << emoji.repeated(7) << emoji.repeated(6) << true;
        // Seven characters are typed and six kept. Cutting at 12 units instead would keep "a",
        // five emoji (11 units) and half of the sixth.
        QTest::newRow("a and six emoji") << "a" + emoji.repeated(6) << "a" + emoji.repeated(5) << true;
        // The string's size() is 2 here, yet it is a single character and too short for a name.
        QTest::newRow("one emoji") << emoji << emoji << false;
        // A line break turns into a space, which keeps the words apart, whereas the other control
        // characters in the next row vanish without a trace.
        QTest::newRow("carriage return") << "青\r云"
                                         << "青 云" << true;
        QTest::newRow("controls") << QString(
                                         "\x01"
                                         "青"
                                         "\x1b"
                                         "云"
                                         "\x7f")
                                  << "青云" << true;
        QTest::newRow("markers") << "%1%2"
                                 << "%1%2" << true;
    }
    void the_sect_name_counts_characters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, enabled);
        Bench bench;
        bench.host.set_section("coins", 30000);
        bench.host.set_section("cultivation", QJsonObject{{"stage", 7}});
        bench.outside(outside_view({}));
        bench.button("创建宗门")->click();
        bench.host.settle();
        auto* name = bench.body()->findChild<QLineEdit*>("CreateName");
        // setText() bypasses key handling, so the filter has to work on text set or pasted as a
        // whole, not only on single keystrokes.
        name->setText(typed);
        QCOMPARE(name->text(), kept);
        QPushButton* create = bench.body()->findChild<QPushButton*>("DialogAction");
        QCOMPARE(create->isEnabled(), enabled);
        if (enabled) {
            create->click();
            QCOMPARE(bench.last_action().value("name").toString(), kept);
        }
    }

    // The list row shows a sect's texts as sent ("%1" stays "%1"), its notice on one line
    // whatever line breaks or control characters the server sent.
    void the_listed_row_shows_server_text_as_sent()
    {
        Bench bench;
        QJsonObject row = sect_row("x1", "天%1门");
        row.insert("leader", QStringLiteral("云%2子"));
        // The CR LF pair must give one space, not two; the lone CR and the tab give one each, and
        // the bell character is dropped. The trailing %1 would be replaced if the notice were used
        // as a format pattern.
        row.insert("notice", QStringLiteral("同心\r\n协力\r守\t望\x07"
                                            "%1"));
        bench.outside(outside_view({}), {row});
        QStringList shown;
        // full_text() is compared because the visible text may be shortened to fit the row's
        // width.
        for (elided_label* label : bench.page->findChildren<elided_label*>()) {
            shown << label->full_text();
        }
        QVERIFY2(shown.contains(QStringLiteral("同心 协力 守 望%1")), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains(QStringLiteral("天%1门  Lv.1")), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains(QStringLiteral("成员 3/20 · 宗主 云%2子")), qPrintable(shown.join('|')));
    }

    // Stage 9 and a name of two characters meet the other conditions, so coins alone hold the
    // button back.
    void the_create_form_follows_the_wallet()
    {
        Bench bench;
        bench.host.set_section("coins", 100);
        bench.host.set_section("cultivation", QJsonObject{{"stage", 9}});
        bench.outside(outside_view({}));
        bench.page->open_create();
        bench.host.settle();
        bench.body()->findChild<QLineEdit*>("CreateName")->setText("青云");
        QPushButton* create = bench.body()->findChild<QPushButton*>("DialogAction");
        QVERIFY(!create->isEnabled());
        // Nothing is retyped and no settle() follows: the open form must react to the wallet
        // change at once, as 50000 passes the cost of 30000.
        bench.host.set_section("coins", 50000);
        QVERIFY(create->isEnabled());
    }

    void the_cooldown_end_enables_founding_within_one_tick()
    {
        Bench bench;
        // Neither coins nor stage is set. The button on the page depends on the cooldown, while
        // cost and realm are judged inside the form.
        bench.outside(outside_view({}, NOW + 3));
        QPushButton* create = bench.button("创建宗门");
        QVERIFY(!create->isEnabled());
        auto* line = bench.page->findChild<QLabel*>("CooldownLine");
        QVERIFY(line->isVisibleTo(bench.page));
        QVERIFY(line->text().endsWith("00:00:03"));
        create->setEnabled(true);
        // open_create() is called directly to show that it checks the cooldown itself and answers
        // with a tip giving the time left, without relying on the button being disabled.
        bench.page->open_create();
        QVERIFY(bench.tips.last().endsWith("00:00:03"));
        // The extra 0.05 s carries each step just past a whole second. After 1.05 s two seconds
        // are shown, and 2.05 s more makes 3.10 s, beyond the end at 3 s.
        bench.host.window.step_seconds(1.05);
        QVERIFY(line->text().endsWith("00:00:02"));
        bench.host.window.step_seconds(2.05);
        QVERIFY(!line->isVisibleTo(bench.page));
        QVERIFY(bench.button("创建宗门")->isEnabled());
    }

    // Role 2 is enough to edit the notice. The field opens with the current notice as plain text,
    // tags included, so saving it unchanged does not alter it.
    void the_notice_editor_counts_trimmed_characters()
    {
        Bench bench;
        bench.inside(2);
        bench.button("编辑公告")->click();
        bench.host.settle();
        auto* field = bench.body()->findChild<QPlainTextEdit*>("NoticeField");
        QCOMPARE(field->toPlainText(), QStringLiteral("<b>同心</b>"));
        auto* counter = bench.body()->findChild<elided_label*>("NoticeCounter");
        QPushButton* save = bench.body()->findChild<QPushButton*>("DialogAction");
        // The text is 105 characters long with its four spaces, but the counter must say 101: the
        // surrounding blanks are not counted.
        field->setPlainText("  " + QString(101, QChar(0x5b97)) + "  ");
        QCOMPARE(counter->full_text(), QStringLiteral("101 / 100"));
        QVERIFY(counter->styleSheet().contains(sect_page::WARN.name()));
        QVERIFY(!save->isEnabled());
        field->setPlainText("  " + QString(100, QChar(0x5b97)) + "\n");
        QCOMPARE(counter->full_text(), QStringLiteral("100 / 100"));
        QVERIFY(save->isEnabled());
        // Counted in characters: a hundred emoji fit, one more does not.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        field->setPlainText(emoji.repeated(101));
        QCOMPARE(counter->full_text(), QStringLiteral("101 / 100"));
        QVERIFY(!save->isEnabled());
        field->setPlainText(emoji.repeated(100));
        QCOMPARE(counter->full_text(), QStringLiteral("100 / 100"));
        QVERIFY(save->isEnabled());
        // The padding is put back before saving, so the payload check also proves that the text is
        // sent trimmed and not merely counted that way.
        field->setPlainText("  " + QString(100, QChar(0x5b97)) + "\n");
        save->click();
        // request_id is copied from the payload itself, so its value is left open while an
        // unexpected extra key would still fail the comparison.
        QCOMPARE(bench.last_action(), (QJsonObject{{"kind", "notice"},
                                                   {"text", QString(100, QChar(0x5b97))},
                                                   {"request_id", bench.last_action().value("request_id")}}));
    }

    void the_recruit_settings_list_reaches_the_sect_minimum()
    {
        Bench bench;
        bench.inside(3);
        bench.button("招收设置")->click();
        bench.host.settle();
        auto* realms = bench.body()->findChild<QComboBox*>("MinRealmList");
        // One entry for no limit plus realms 1 to 25: the list has to stretch to the sect's own
        // minimum of 25, or the current setting could not be shown as selected.
        QCOMPARE(realms->count(), 26);
        QCOMPARE(realms->itemText(0), QStringLiteral("不限"));
        QCOMPARE(realms->currentData().toInt(), 25);
        auto* modes = bench.body()->findChild<QComboBox*>("JoinModeList");
        modes->setCurrentIndex(2);
        // An entry's index equals the realm it stands for, so choosing index 3 must send min_realm
        // 3. Mode index 2 likewise goes out as join mode 2.
        realms->setCurrentIndex(3);
        bench.body()->findChild<QPushButton*>("DialogAction")->click();
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("settings"));
        QCOMPARE(bench.last_action().value("mode").toInt(), 2);
        QCOMPARE(bench.last_action().value("min_realm").toInt(), 3);
    }

    void donation_buttons_follow_the_wallet_without_reload()
    {
        Bench bench;
        bench.host.set_section("coins", 4000);
        bench.inside(0);
        // Taken after the first load, as a baseline for proving that the wallet change below
        // causes no further detail request.
        const int loads = bench.api.count(Api::DETAIL);
        auto* coin_1000 = bench.page->findChild<QPushButton*>("Donate_coin_1000");
        // 500 left of today's cap: no coin step fits, whatever the wallet.
        QVERIFY(!coin_1000->isEnabled());
        QJsonObject view = inside_view(0);
        QJsonObject me = view["me"].toObject();
        // Clearing today's donations frees the whole cap, which leaves the wallet as the only
        // limit: 4000 coins cover the step of 1000 but not that of 5000.
        me["donated_today"] = 0;
        view["me"] = me;
        bench.page->reload();
        bench.api.answer_next(Api::DETAIL, ok(view));
        // The buttons are looked up again after the reload, as a pointer from before it need not
        // belong to the new content.
        coin_1000 = bench.page->findChild<QPushButton*>("Donate_coin_1000");
        auto* coin_5000 = bench.page->findChild<QPushButton*>("Donate_coin_5000");
        QVERIFY(coin_1000->isEnabled());
        QVERIFY(!coin_5000->isEnabled());
        bench.host.set_section("coins", 6000);
        QVERIFY(coin_5000->isEnabled());
        // The one additional load is the explicit reload() above. Going from 4000 to 6000 coins
        // enabled the existing button on its own.
        QCOMPARE(bench.api.count(Api::DETAIL), loads + 1);
        coin_5000->click();
        QCOMPARE(bench.last_action().value("currency").toString(), QStringLiteral("coin"));
        QCOMPARE(bench.last_action().value("amount").toInt(), 5000);
    }

    // Role 0 may only leave and role 2 may also edit. Role 3 gets a disband button in place of
    // leaving, together with the hint that the post must be handed over first.
    void the_information_tab_by_role_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("edits");
        QTest::newRow("disciple") << 0 << "退出宗门" << false;
        QTest::newRow("vice leader") << 2 << "退出宗门" << true;
        QTest::newRow("leader") << 3 << "解散宗门" << true;
    }
    void the_information_tab_by_role()
    {
        QFETCH(int, role);
        QFETCH(QString, leave);
        QFETCH(bool, edits);
        Bench bench;
        bench.inside(role);
        QCOMPARE(bench.page->findChild<QPushButton*>("LeaveButton")->text(), leave);
        QCOMPARE(bench.button("编辑公告") != nullptr, edits);
        QCOMPARE(bench.button("招收设置") != nullptr, edits);
        QStringList texts;
        for (QLabel* label : bench.page->tab_section(sect_page::TAB_INFO)->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        // next_exp 0 must read as the top level instead of a progress out of zero.
        QVERIFY(texts.contains(QStringLiteral("宗门经验 50（已满级）")));
        // The view has no rule for level 3, and the expected bonus is 3, not the 9 listed for
        // level 2.
        QVERIFY(texts.contains(QStringLiteral("宗门加持：成员打怪修为 +3%")));
        QVERIFY(texts.contains(QStringLiteral("<b>同心</b>")));
        QCOMPARE(texts.contains(QStringLiteral("宗主需先转让宗主之位才能退出宗门。")), role == 3);
        bench.page->findChild<QPushButton*>("LeaveButton")->click();
        bench.host.settle();
        QPushButton* confirm = bench.body()->findChild<QPushButton*>("DialogAction");
        QCOMPARE(confirm->text(), role == 3 ? QStringLiteral("解散") : QStringLiteral("退出"));
        confirm->click();
        QCOMPARE(bench.last_action().value("kind").toString(), role == 3 ? "disband" : "leave");
    }

    // Checks the sorting function on raw data first and then the rows built from it. The order is
    // by role, then by total, both falling: roles 3, 3, 1, 0, 0, with 40 before 1 and 30 before 10
    // inside the ties.
    void members_are_sorted_and_the_own_row_is_marked()
    {
        Bench bench;
        bench.inside(3);
        bench.page->select_tab(sect_page::TAB_MEMBERS);
        QStringList order;
        for (const QJsonObject& row : sect_page::sorted_members(inside_view(3)["members"].toArray())) {
            order.append(row["name"].toString());
        }
        QCOMPARE(order, (QStringList{"我自己", "丙", "乙", "丁", "甲"}));
        const QList<QPushButton*> rows =
            bench.page->tab_section(sect_page::TAB_MEMBERS)->findChildren<QPushButton*>("MemberRow");
        QCOMPARE(rows.size(), 5);
        QStringList own;
        for (elided_label* label : rows[0]->findChildren<elided_label*>()) {
            own.append(label->full_text());
        }
        QVERIFY(own.contains(QStringLiteral("我自己 · 我")));
        // Even a leader gets no actions on their own card, so nobody can demote or remove
        // themselves from here.
        rows[0]->click();
        bench.host.settle();
        QVERIFY(bench.body()->findChildren<QPushButton*>("MemberAction").isEmpty());
    }

    // A sect of ten thousand members opens its tab with a view's worth of rows, sorted.
    void a_large_sect_makes_only_the_member_rows_near_the_view()
    {
        Bench bench;
        QJsonObject view = inside_view(3);
        QJsonArray members;
        for (int index = 0; index < 10000; ++index) {
            // The index doubles as the total while role and online are equal for all, so the
            // highest index, 9999, has to come first although it was added last.
            members.append(
                member(QStringLiteral("m%1").arg(index), QStringLiteral("弟子%1").arg(index), 0, false, index));
        }
        view.insert("members", members);
        bench.api.answer_next(Api::DETAIL, ok(view));
        bench.host.settle();
        bench.page->select_tab(sect_page::TAB_MEMBERS);
        bench.host.settle();
        const QList<QPushButton*> rows =
            bench.page->tab_section(sect_page::TAB_MEMBERS)->findChildren<QPushButton*>("MemberRow");
        QVERIFY(!rows.isEmpty());
        // The bound is loose on purpose: it tells rows made near the view from ten thousand made
        // at once, without fixing the exact number.
        QVERIFY(rows.size() < 60);
        QStringList first;
        for (elided_label* label : rows[0]->findChildren<elided_label*>()) {
            first.append(label->full_text());
        }
        QVERIFY(first.contains(QStringLiteral("弟子9999")));
        // Halfway down the rows stand in their places, drawn as the short list draws them.
        auto* scroll = bench.page->findChild<QScrollArea*>("TabScroll");
        // Jumping to the middle makes the page supply rows it has not made before. The count must
        // stay bounded there too, and the saved picture is checked for drawing problems.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        bench.host.settle();
        QVERIFY(bench.page->tab_section(sect_page::TAB_MEMBERS)->findChildren<QPushButton*>("MemberRow").size() < 60);
        const QStringList problems = bench.host.window.save_checked_png("sect_members_long.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Targets are named by their label: 乙 is an elder (role 1), 甲 a disciple and 丙 the leader. An
    // empty list still expects the card to open, only without actions.
    void member_card_actions_by_role_data()
    {
        QTest::addColumn<int>("actor");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("vice leader on an elder") << 2 << "乙" << QStringList{"撤职", "移出宗门"};
        QTest::newRow("leader on a disciple")
            << 3 << "甲" << QStringList{"任命副宗主", "任命长老", "移出宗门", "转让宗主"};
        QTest::newRow("disciple on the leader") << 0 << "丙" << QStringList{};
    }
    void member_card_actions_by_role()
    {
        QFETCH(int, actor);
        QFETCH(QString, target);
        QFETCH(QStringList, actions);
        Bench bench;
        bench.inside(actor);
        bench.page->select_tab(sect_page::TAB_MEMBERS);
        for (QPushButton* row :
             bench.page->tab_section(sect_page::TAB_MEMBERS)->findChildren<QPushButton*>("MemberRow")) {
            for (elided_label* label : row->findChildren<elided_label*>()) {
                // The row is found by its exact name label, which is how a player would pick it,
                // and not by position, since the order changes with the actor's role.
                if (label->full_text() == target) {
                    row->click();
                }
            }
        }
        bench.host.settle();
        QVERIFY(bench.body() != nullptr);
        QStringList seen;
        const QList<QPushButton*> buttons = bench.body()->findChildren<QPushButton*>("MemberAction");
        for (QPushButton* button : buttons) {
            seen.append(button->text());
        }
        QCOMPARE(seen, actions);
        if (buttons.isEmpty()) {
            return;
        }
        // The first action differs by row: a vice leader demotes the elder m2 to role 0, and a
        // leader appoints the disciple m1 to role 2. Both go out as set_role, and only after the
        // confirmation.
        buttons.first()->click();
        bench.host.settle();
        QPushButton* confirm = bench.body()->findChild<QPushButton*>("DialogAction");
        QVERIFY(confirm != nullptr);
        confirm->click();
        const QJsonObject sent = bench.last_action();
        QCOMPARE(sent.value("kind").toString(), QStringLiteral("set_role"));
        QCOMPARE(sent.value("target_id").toString(), actor == 2 ? QStringLiteral("m2") : QStringLiteral("m1"));
        QCOMPARE(sent.value("role").toInt(), actor == 2 ? 0 : 2);
    }

    // The index picks one of the four actions a leader has on an elder, so the rows depend on the
    // order of the buttons. Demotion takes the place that appointing an elder has on a disciple's
    // card.
    void member_card_payloads_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QString>("message");
        QTest::newRow("appoint vice leader")
            << 0 << QJsonObject{{"kind", "set_role"}, {"target_id", "m2"}, {"role", 2}} << "确认任命「乙」为副宗主？";
        QTest::newRow("demote") << 1 << QJsonObject{{"kind", "set_role"}, {"target_id", "m2"}, {"role", 0}}
                                << "确认将「乙」撤去职位，降为弟子？";
        QTest::newRow("kick") << 2 << QJsonObject{{"kind", "kick"}, {"target_id", "m2"}}
                              << "确认将「乙」移出宗门？被移出后 12 小时内不能加入宗门。";
        QTest::newRow("transfer") << 3 << QJsonObject{{"kind", "transfer"}, {"target_id", "m2"}}
                                  << "确认将宗主之位转让给「乙」？转让后无法撤回。";
    }
    void member_card_payloads()
    {
        QFETCH(int, index);
        QFETCH(QJsonObject, payload);
        QFETCH(QString, message);
        Bench bench;
        bench.inside(3);
        // Opens the card straight from member data, without the list, so this test does not depend
        // on sorting or on rows being made.
        bench.page->open_member(member("m2", "乙", 1, true, 5));
        bench.host.settle();
        const QList<QPushButton*> actions = bench.body()->findChildren<QPushButton*>("MemberAction");
        QCOMPARE(actions.size(), 4);
        actions[index]->click();
        bench.host.settle();
        QStringList texts;
        for (QLabel* label : bench.body()->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        QVERIFY2(texts.contains(message), qPrintable(texts.join(" | ")));
        bench.body()->findChild<QPushButton*>("DialogAction")->click();
        QJsonObject sent = bench.last_action();
        // The id belongs to the single request and cannot be predicted, so it is removed before
        // the exact comparison.
        sent.remove("request_id");
        QCOMPARE(sent, payload);
        // No reply has been given yet, so these confirmations close as soon as they are accepted,
        // unlike the create form, which waits for the server.
        QVERIFY(!bench.page->dialog_open());
    }

    void signing_in_sends_sign()
    {
        Bench bench;
        bench.inside(0);
        bench.page->findChild<QPushButton*>("SignButton")->click();
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("sign"));
    }

    // Role 1 is enough to answer applications. Both answers carry the applicant's id, c9, as the
    // target.
    void applications_are_answered_from_the_members_tab()
    {
        Bench bench;
        bench.inside(1);
        bench.page->select_tab(sect_page::TAB_MEMBERS);
        bench.host.settle();
        bench.button("同意")->click();
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("approve"));
        QCOMPARE(bench.last_action().value("target_id").toString(), QStringLiteral("c9"));
        // The reply repeats the view with c9 still in it. That ends the pending action and leaves
        // an application on screen for the second half to reject.
        bench.api.answer_next(Api::ACTION, ok(inside_view(1)));
        bench.host.settle();
        bench.button("拒绝")->click();
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("reject"));
        QCOMPARE(bench.last_action().value("target_id").toString(), QStringLiteral("c9"));
    }

    // The sect's cards stand 14 in from their border with 8 between their lines, closer than
    // other menu pages' cards.
    void sect_cards_keep_their_own_spacing()
    {
        Bench bench;
        bench.inside(3);
        bench.page->select_tab(sect_page::TAB_BASE);
        bench.host.settle();
        const QList<QFrame*> cards = bench.page->findChildren<QFrame*>("SectCard");
        // Without this check the loop below would pass on an empty list and prove nothing.
        QVERIFY(!cards.isEmpty());
        for (const QFrame* card : cards) {
            QCOMPARE(card->layout()->contentsMargins(), QMargins(14, 14, 14, 14));
            QCOMPARE(card->layout()->spacing(), 8);
        }
        const QStringList problems = bench.host.window.save_checked_png("sect_base_cards.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    void the_views_render()
    {
        Bench bench;
        // One picture covers several states at once: a held application, a running cooldown, a
        // realm requirement and all three join modes.
        bench.outside(outside_view({"x1"}, NOW + 3600),
                      {sect_row("x1", "天剑门", 0, 9), sect_row("x2", "玄水宫", 1), sect_row("x3", "万法宗", 2)});
        QStringList problems = bench.host.window.save_checked_png("sect_outside_view.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        // 3700 s goes past the cooldown of 3600 s, and the step that follows lets the page notice
        // it. open_create() would otherwise refuse and there would be no dialog to draw.
        bench.clock.advance_ms(3700 * 1000.0);
        bench.host.window.step_seconds(1.1);
        bench.page->open_create();
        bench.host.settle(8);
        problems = bench.host.window.save_checked_png("sect_create_dialog.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        bench.page->close_dialog();
        bench.page->reload();
        // The same page goes from the view without a sect to the one inside it, so this also
        // covers the switch between the two.
        bench.api.answer_next(Api::DETAIL, ok(inside_view(3)));
        bench.host.settle();
        problems = bench.host.window.save_checked_png("sect_info_tab.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        // Without its art the banner bears the sect's name, not an empty plate.
        QStringList banners;
        for (QLabel* banner : bench.page->findChildren<QLabel*>("SectBanner")) {
            // Hidden banners are left out, so exactly one banner may be showing and it must bear
            // the name.
            if (banner->isVisible()) banners << banner->text();
        }
        QCOMPARE(banners, QStringList{QStringLiteral("青云宗")});
        bench.page->select_tab(sect_page::TAB_MEMBERS);
        bench.host.settle();
        problems = bench.host.window.save_checked_png("sect_members_tab.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The moc include below
// it is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(SectViewsTest)
#include "sect_views_test.moc"
