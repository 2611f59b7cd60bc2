/*
 * Runs the administrator's panel against a scripted API that leaves calls waiting until the test
 * answers them, so a test decides the order and outcome of replies. The usual path is to look up a
 * character, load its overview, press submit once to review and again to send, then answer the
 * action. init() gives a fresh panel with the catalog loaded, while load_target() and
 * review_and_send() take a test along that path. The results are read from the recorded calls, the
 * shown texts and the signals of the panel and state.
 */
#include "features/admin/gm_panel.h"
#include "client/state/game_player_state.h"
#include "client/transport/api_result.h"
#include "features/admin/gm_item_picker.h"
#include "support/page_harness.h"
#include "support/scripted_admin_api.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QCheckBox>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace {

// The name init() gives to the player's own character, and so the panel's first target.
const QString OWN = "自己";

QJsonObject ok(const QJsonValue& data)
{
    return ApiResult::success(data);
}

QJsonObject player(const QString& name)
{
    return {{"name", name}, {"realm", "筑基"}};
}

// The reply to a "target" call. Its one item is what fills the deduct picker.
QJsonObject overview(const QString& name)
{
    return {{"name", name},
            {"realm", "筑基"},
            {"cultivation", 1200},
            {"coins", 50},
            {"spirit", 7},
            {"bag_used", 3},
            {"bag_capacity", 40},
            {"gear_count", 2},
            {"mail_count", 1},
            {"skill_point_grants", 4},
            {"kills", 9},
            {"items", QJsonArray{QJsonObject{
                          {"id", "herb"}, {"name", "灵草"}, {"quality", "凡"}, {"count", 12}, {"category", 2}}}}};
}

// One item for each of categories 0 to 2. The sword is the one of kind "equipment", which may be
// granted but not attached to a mail.
QJsonArray catalog()
{
    return {QJsonObject{{"id", "sword"}, {"name", "铁剑"}, {"quality", "凡"}, {"category", 1}, {"kind", "equipment"}},
            QJsonObject{{"id", "herb"}, {"name", "灵草"}, {"quality", "凡"}, {"category", 2}, {"kind", "material"}},
            QJsonObject{{"id", "chest"}, {"name", "宝箱"}, {"quality", "良"}, {"category", 0}, {"kind", "chest"}}};
}

}  // namespace

class gm_panel_test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every test function and every data row, so rows
    // share no panel state.
    void init();
    void cleanup();
    void catalog_feeds_grants_and_attachments();
    void stale_lookup_and_overview_replies_are_dropped();
    void auto_choice_data();
    void auto_choice();
    void submit_waits_for_a_loaded_overview_and_typing_clears_it();
    void review_edit_send_and_retry();
    void amount_clamps_per_kind();
    void mail_payloads_and_the_301_character_refusal();
    void refresh_rules_data();
    void refresh_rules();
    void broadcast_clears_its_text_and_refreshes();
    void text_limits_count_characters_data();
    void text_limits_count_characters();
    void log_keeps_the_newest_eight();
    void history_lines();
    void refusal_for_want_of_rights_closes_the_panel();
    void renders_a_review();

private:
    // The typed text may be just a part of the name, as the lookup's single result is taken as the
    // target.
    void load_target(const QString& typed, const QString& name);
    // Two presses and the action call they make; the call is left waiting.
    int review_and_send();
    // The index must be that of a recorded call; pending() gives -1 when nothing waits, which is
    // no valid index.
    QJsonObject sent(int index) const { return _api->calls()[index].payload; }

    std::unique_ptr<PageHarness> _harness;
    std::unique_ptr<ScriptedAdminApi> _api;
    std::unique_ptr<GamePlayerState> _state;
    gm_panel* _panel = nullptr;
};

void gm_panel_test::init()
{
    _harness = std::make_unique<PageHarness>();
    _api = std::make_unique<ScriptedAdminApi>();
    _state = std::make_unique<GamePlayerState>();
    // The name is in place before set_state(), and the target field shows it from the start.
    _state->character_name = OWN;
    _panel = new gm_panel();
    _panel->set_session(_api.get());
    _panel->set_state(_state.get());
    _harness->set_page(_panel);
    _harness->show();
    // The panel has asked for the catalog by now. Answering it here gives the tests filled pickers
    // and leaves no such call waiting.
    QVERIFY(_api->answer_latest("catalog", ok(catalog())));
}

void gm_panel_test::cleanup()
{
    // The harness holding the panel goes first, because the panel was given plain pointers to the
    // API and the state.
    _harness.reset();
    _api.reset();
    _state.reset();
}

void gm_panel_test::load_target(const QString& typed, const QString& name)
{
    _panel->target_input()->setText(typed);
    _panel->lookup_button()->click();
    QVERIFY(_api->answer_latest("players", ok(QJsonArray{player(name)})));
    // The single result starts the overview call without another press, and under the full name,
    // not the typed text.
    QCOMPARE(_api->calls().last().text, name);
    QVERIFY(_api->answer_latest("target", ok(overview(name))));
    QVERIFY(_panel->overview_loaded());
}

// The first press shows the review and the second sends it. The result is the index of the waiting
// call, or -1 if the panel refused to send.
int gm_panel_test::review_and_send()
{
    _panel->submit_button()->click();
    _panel->submit_button()->click();
    return _api->pending("action");
}

void gm_panel_test::catalog_feeds_grants_and_attachments()
{
    QCOMPARE(_panel->target_input()->text(), OWN);
    QCOMPARE(_panel->grant_picker()->matches().size(), 3);
    // The sword is left out, so the herb becomes the first match and with it the choice.
    QCOMPARE(_panel->attachment_picker()->matches().size(), 2);
    QCOMPARE(_panel->attachment_picker()->chosen_id(), QString("herb"));
    _panel->grant_picker()->chips()[3]->click();
    QCOMPARE(_panel->grant_picker()->matches().size(), 1);
    QCOMPARE(_panel->grant_picker()->chosen_id(), QString("chest"));
}

void gm_panel_test::stale_lookup_and_overview_replies_are_dropped()
{
    _panel->target_input()->setText("张");
    _panel->lookup_button()->click();
    // The index is kept so that this lookup can be answered after the newer one.
    const int first = _api->pending("players");
    _panel->target_input()->setText("李");
    _panel->lookup_button()->click();
    _api->answer_latest("players", ok(QJsonArray{player("李四"), player("李五")}));
    _api->answer(first, ok(QJsonArray{player("张一"), player("张二"), player("张三")}));
    // Three characters arrived last, but they answer an outdated search; the two from the newer
    // one must stay.
    QCOMPARE(_panel->candidates().size(), 2);
    QCOMPARE(_panel->info_line()->text(), QString("找到 2 个角色，点选设为目标"));

    _panel->candidates()[0]->click();
    const int older = _api->pending("target");
    // Changes the target while the overview of the chosen candidate is still on its way.
    _panel->self_button()->click();
    _api->answer_latest("target", ok(overview(OWN)));
    _api->answer(older, ok(overview("李四")));
    QVERIFY(_panel->info_line()->text().startsWith(OWN + " · 筑基 · 修为 1200"));
    // The late overview must change neither the shown figures nor the target, or an action could
    // go to a character other than the one on screen.
    QCOMPARE(_panel->draft().target, OWN);
}

void gm_panel_test::auto_choice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // Empty means that the panel picks no one and leaves the choice to the user.
    QTest::addColumn<QString>("chosen");
    QTest::newRow("one result") << "张" << QStringList{"张三丰"} << "张三丰";
    // An exact match at the head of the list is taken even though more results follow.
    QTest::newRow("exact first") << "张三" << QStringList{"张三", "张三丰"} << "张三";
    // The exact match comes second here and is not taken.
    QTest::newRow("exact later") << "张三" << QStringList{"张三丰", "张三"} << "";
    QTest::newRow("none exact") << "张" << QStringList{"张一", "张二"} << "";
}

void gm_panel_test::auto_choice()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    QFETCH(QString, chosen);
    _panel->target_input()->setText(typed);
    _panel->lookup_button()->click();
    QJsonArray players;
    for (const QString& name : found) {
        players.append(player(name));
    }
    _api->answer_latest("players", ok(players));
    const int reading = _api->pending("target");
    // The choice is seen through the overview call it starts; where none is waiting, the expected
    // name is empty.
    QCOMPARE(reading >= 0 ? _api->calls()[reading].text : QString(), chosen);
    if (reading >= 0) {
        QCOMPARE(_panel->target_input()->text(), chosen);
        QVERIFY(_panel->candidates().isEmpty());
    }
}

void gm_panel_test::submit_waits_for_a_loaded_overview_and_typing_clears_it()
{
    // The target field already holds the own name, but its overview has not been loaded, and that
    // is what submit waits for.
    QVERIFY(!_panel->submit_button()->isEnabled());
    load_target("张", "张三丰");
    QVERIFY(_panel->submit_button()->isEnabled());
    QVERIFY(_panel->deduct_picker()->chosen_id() == "herb");
    // The added space would vanish in trimming, yet any edit of the field drops the overview.
    _panel->target_input()->setText("张三丰 ");
    QVERIFY(!_panel->overview_loaded());
    QVERIFY(!_panel->submit_button()->isEnabled());
    // The items belonged to the target that was just dropped, so they must go with it.
    QVERIFY(_panel->deduct_picker()->matches().isEmpty());
    QCOMPARE(_panel->deduct_picker()->hint()->text(), QString("先在上方选中目标，显示其背包道具"));
    _panel->choose_tab(gm_panel::BROADCAST);
    // A broadcast goes to the whole server and needs no overview.
    QVERIFY(_panel->submit_button()->isEnabled());
}

void gm_panel_test::review_edit_send_and_retry()
{
    load_target("张", "张三丰");
    _panel->submit_button()->click();
    QCOMPARE(_panel->submit_button()->text(), QString("确认执行"));
    QVERIFY(_panel->status_text()->text().startsWith("请核对：向【张三丰】发放 银两 ×100\n目标概况：张三丰 · 筑基"));
    QVERIFY(_panel->review_panel()->styleSheet().contains("#f0c879"));
    _panel->amount_box()->setValue(200);
    // An edit after the review takes the panel back to the first step, so what is sent is always
    // what was last reviewed.
    QCOMPARE(_panel->submit_button()->text(), QString("检查操作"));

    const int first = review_and_send();
    QVERIFY(first >= 0);
    QCOMPARE(_panel->submit_button()->text(), QString("执行中…"));
    QVERIFY(!_panel->submit_button()->isEnabled());
    _panel->note_input()->setText("改不了");
    // Typing while the call is under way must not bring back the review button, which would allow
    // a second action.
    QCOMPARE(_panel->submit_button()->text(), QString("执行中…"));
    QCOMPARE(sent(first).value("name").toString(), QString("张三丰"));
    QCOMPARE(sent(first).value("amount").toInt(), 200);
    QCOMPARE(sent(first).value("server_id").toString(), QString("s1"));
    _api->answer(first, ApiResult::failure("NETWORK_ERROR", "连接服务器失败或请求超时，请稍后重试"));
    // The outcome of a failed connection is unknown, so the panel offers the same operation again,
    // not a new one.
    QCOMPARE(_panel->submit_button()->text(), QString("重试同一操作"));
    QCOMPARE(_panel->status_text()->text(), QString("连接服务器失败或请求超时，请稍后重试"));

    // A retry takes one press, with no second review.
    _panel->submit_button()->click();
    const int retry = _api->pending("action");
    QVERIFY(retry > first);
    // The whole payload is equal, request_id included, and the note typed during the call has not
    // slipped in.
    QCOMPARE(sent(retry), sent(first));
    _api->answer(retry, ApiResult::failure("SERVER_ERROR", "服务暂时不可用，请稍后重试"));

    _panel->note_input()->setText("维护补偿");
    QCOMPARE(_panel->submit_button()->text(), QString("检查操作"));
    const int edited = review_and_send();
    // Once edited, it is a new operation and needs an id of its own.
    QVERIFY(sent(edited).value("request_id").toString() != sent(first).value("request_id").toString());
    QCOMPARE(sent(edited).value("reason").toString(), QString("维护补偿"));
}

void gm_panel_test::amount_clamps_per_kind()
{
    _panel->amount_box()->setValue(1000000);
    QCOMPARE(_panel->amount_box()->value(), 1000000);
    QCOMPARE(_panel->quick_buttons().last()->text(), QString("100万"));
    _panel->choose_grant_kind(4);
    // Changing the kind pulls the amount already in the box down to the new limit, from 1000000 to
    // 100.
    QCOMPARE(_panel->amount_box()->value(), 100);
    _panel->choose_grant_kind(3);
    QStringList captions;
    for (QPushButton* button : _panel->quick_buttons()) {
        captions.append(button->text());
    }
    // The quick buttons are rebuilt for the chosen kind, with its own small amounts.
    QCOMPARE(captions, (QStringList{"1", "3", "5", "10", "50"}));
    _panel->choose_tab(gm_panel::DEDUCT);
    _panel->choose_deduct_kind(2);
    _panel->amount_box()->setValue(5000);
    // The box cuts 5000 to 999, the limit for deducting items.
    QCOMPARE(_panel->amount_box()->value(), 999);
    _panel->quick_buttons()[2]->click();
    QCOMPARE(_panel->amount_box()->value(), 10);
}

void gm_panel_test::mail_payloads_and_the_301_character_refusal()
{
    load_target("李", "李四");
    _panel->choose_tab(gm_panel::MAIL);
    // The amount concerns the attachment, so its row stays hidden until the switch is on.
    QVERIFY(_panel->amount_row()->isHidden());
    _panel->mail_title()->setText("补偿");
    _panel->mail_text()->setPlainText(QString(301, QChar(0x5b57)));
    _panel->submit_button()->click();
    // A refused draft never reaches the review, so the second press sends nothing either.
    _panel->submit_button()->click();
    QCOMPARE(_panel->status_text()->text(), QString("邮件正文最多300字"));
    QCOMPARE(_api->pending("action"), -1);

    _panel->mail_text()->setPlainText("正文");
    int call = review_and_send();
    QVERIFY2(call >= 0, qPrintable(_panel->status_text()->text()));
    // A mail without an attachment sends 0 and no item, whatever the hidden controls hold.
    QCOMPARE(sent(call).value("amount").toInt(), 0);
    QCOMPARE(sent(call).value("item_id").toString(), QString());
    QCOMPARE(sent(call).value("title").toString(), QString("补偿"));
    _api->answer(call, ok(QJsonObject{{"message", "邮件已发送"}}));
    // The target's overview is read again after the mail; sending waits for it.
    QVERIFY(!_panel->submit_button()->isEnabled());
    QVERIFY(_api->answer_latest("target", ok(overview("李四"))));

    _panel->attachment_switch()->setChecked(true);
    QVERIFY(!_panel->amount_row()->isHidden());
    _panel->amount_box()->setValue(5);
    call = review_and_send();
    QCOMPARE(sent(call).value("amount").toInt(), 5);
    // The attachment picker had already chosen the herb, so turning on the switch is enough to
    // send it.
    QCOMPARE(sent(call).value("item_id").toString(), QString("herb"));
}

void gm_panel_test::refresh_rules_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<bool>("overview_reread");
    // The own character's overview is read again too: it would otherwise show the old figures.
    QTest::newRow("own character") << OWN << 1 << true;
    QTest::newRow("another character") << "李四" << 0 << true;
}

void gm_panel_test::refresh_rules()
{
    QFETCH(QString, target);
    // GamePlayerState asks for a refresh through this signal; it is expected when the action
    // changed the player's own character.
    QSignalSpy refreshes(_state.get(), &GamePlayerState::refresh_requested);
    load_target(target, target);
    // load_target() has already read the overview once, so the calls are counted before the action
    // and exactly one more is expected after it.
    const int targets_before = int(std::count_if(_api->calls().begin(), _api->calls().end(),
                                                 [](const auto& call) { return call.name == "target"; }));
    // The call is sent while the argument is evaluated, then answered.
    _api->answer(review_and_send(), ok(QJsonObject{{"message", "已发放"}}));
    QCOMPARE(_panel->status_text()->text(), QString("已发放"));
    QCOMPARE(_panel->submit_button()->text(), QString("检查操作"));
    QTEST(int(refreshes.count()), "refreshes");
    const int pending = _api->pending("target");
    QTEST(pending >= 0, "overview_reread");
    if (pending >= 0) {
        QCOMPARE(_api->calls()[pending].text, target);
        QCOMPARE(int(std::count_if(_api->calls().begin(), _api->calls().end(),
                                   [](const auto& call) { return call.name == "target"; })),
                 targets_before + 1);
    }
}

void gm_panel_test::broadcast_clears_its_text_and_refreshes()
{
    QSignalSpy refreshes(_state.get(), &GamePlayerState::refresh_requested);
    _panel->choose_tab(gm_panel::BROADCAST);
    _panel->banner_input()->setText("今晚维护");
    QCOMPARE(_panel->banner_counter()->text(), QString("4 / 80"));
    _panel->submit_button()->click();
    // The review of a broadcast has a colour different from that of a grant.
    QVERIFY(_panel->review_panel()->styleSheet().contains("#eb9b8e"));
    // The first press must not send anything yet.
    QCOMPARE(_api->pending("action"), -1);
    _panel->submit_button()->click();
    const int call = _api->pending("action");
    // The request still needs a name, and a broadcast carries the own character's.
    QCOMPARE(sent(call).value("name").toString(), OWN);
    QCOMPARE(sent(call).value("body").toString(), QString("今晚维护"));
    _api->answer(call, ok(QJsonObject{}));
    // A reply without a message falls back to a fixed text.
    QCOMPARE(_panel->status_text()->text(), QString("已完成"));
    QCOMPARE(_panel->banner_input()->text(), QString());
    QCOMPARE(_panel->banner_counter()->text(), QString("0 / 80"));
    QCOMPARE(refreshes.count(), 1);
    // There is no single target whose figures could have changed, so no overview is read again.
    QCOMPARE(_api->pending("target"), -1);
    // The log names the whole server in place of the character sent in the request.
    QVERIFY(_panel->log_lines().first().contains("\u3000全服 → 全服公告「今晚维护」\u3000成功"));
}

// The caps count characters as a reader does: a character outside the basic plane (an emoji,
// a rare Chinese character, two UTF-16 units) counts once.
void gm_panel_test::text_limits_count_characters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    QTest::newRow("mail title") << "title" << 20;
    QTest::newRow("banner") << "banner" << 80;
    QTest::newRow("note") << "note" << 40;
}

void gm_panel_test::text_limits_count_characters()
{
    QFETCH(QString, field);
    QFETCH(int, limit);
    QLineEdit* input = field == "title"    ? _panel->mail_title()
                       : field == "banner" ? _panel->banner_input()
                                           : _panel->note_input();
    const QString rare = QString::fromUcs4(U"\U00020BB7");  // 𠮷, outside the basic plane
    input->setText(rare.repeated(limit + 1));
    // One character too many is cut off. For the title, 21 of them are 42 UTF-16 units and 20
    // remain, which is 40 units; a cap on units would leave just 10.
    QCOMPARE(input->text(), rare.repeated(limit));
    if (field == "banner") {
        QCOMPARE(_panel->banner_counter()->text(), QStringLiteral("80 / 80"));
        input->setText(rare.repeated(3));
        // Three characters are six units, and the counter must show 3.
        QCOMPARE(_panel->banner_counter()->text(), QStringLiteral("3 / 80"));
    }
}

void gm_panel_test::log_keeps_the_newest_eight()
{
    load_target("李", "李四");
    for (int amount = 1; amount <= 10; ++amount) {
        // A different amount each round makes the log lines tell apart.
        _panel->amount_box()->setValue(amount);
        _api->answer(review_and_send(), ApiResult::failure("RULE", QString("第%1次").arg(amount)));
    }
    const QStringList lines = _panel->log_lines();
    QCOMPARE(lines.size(), gm_panel::LOG_LIMIT);
    QVERIFY(lines.first().endsWith("李四 → 银两 ×10\u3000失败：第10次"));
    // Ten entries were made and eight are kept, newest first, so the list runs from the 10th down
    // to the 3rd.
    QVERIFY(lines.last().endsWith("失败：第3次"));
}

void gm_panel_test::history_lines()
{
    _panel->choose_tab(gm_panel::HISTORY);
    QVERIFY(_panel->submit_button()->isHidden());
    // Opening the tab starts the reading, and this line stands in until the reply comes.
    QCOMPARE(_panel->history_lines(), QStringList{"正在读取…"});
    _api->answer_latest(
        "history",
        ok(QJsonArray{
            QJsonObject{{"time", "2026-12-30T08:15:42Z"},
                        {"target", "李四"},
                        {"kind", "deduct_coin"},
                        {"summary", "扣除银两 ×5"},
                        {"reason", "误发"}},
            QJsonObject{{"time", "2026-12-29T20:01:00"}, {"target", OWN}, {"kind", "broadcast"}},
            QJsonObject{{"time", "2026-12-29T19:00:00"}, {"target", "<b>王</b>"}, {"kind", "coin"}, {"summary", ""}}}));
    // Times keep the digits they came with, cut to minutes, even where they end in Z. A missing or
    // empty summary is replaced by the kind, a broadcast shows the whole server as its target, and
    // markup in a name stays plain text.
    QCOMPARE(_panel->history_lines(),
             (QStringList{"2026-12-30 08:15\u3000李四 → 扣除银两 ×5（误发）", "2026-12-29 20:01\u3000全服 → broadcast",
                          "2026-12-29 19:00\u3000<b>王</b> → coin"}));
    _panel->choose_tab(gm_panel::GRANT);
    _panel->choose_tab(gm_panel::HISTORY);
    // Coming back to the tab keeps the lines already read; the refresh button is what reads them
    // again.
    QCOMPARE(_api->pending("history"), -1);
    _panel->history_refresh()->click();
    _api->answer_latest("history", ok(QJsonArray{}));
    QCOMPARE(_panel->history_lines(), QStringList{"暂无操作记录"});
}

void gm_panel_test::refusal_for_want_of_rights_closes_the_panel()
{
    QSignalSpy closing(_panel, &gm_panel::dialog_close_requested);
    load_target("李", "李四");
    _api->answer(review_and_send(), ApiResult::failure(GameAdminApi::RIGHTS_REFUSED_CODE, "需要管理员权限"));
    QCOMPARE(closing.count(), 1);
    // Besides asking to be closed, the panel has the rights checked again, once.
    QCOMPARE(_api->rechecks, 1);
    // A refusal for lack of rights leaves no line, unlike the failures logged in the test above.
    QVERIFY(_panel->log_lines().isEmpty());
}

void gm_panel_test::renders_a_review()
{
    load_target("张", "张三丰");
    _panel->choose_tab(gm_panel::DEDUCT);
    // The overview's herb is already chosen in the deduct picker, so an amount is all this kind
    // still needs for the review.
    _panel->choose_deduct_kind(2);
    _panel->amount_box()->setValue(5);
    _panel->note_input()->setText("误发回收");
    _panel->submit_button()->click();
    QCOMPARE(_panel->submit_button()->text(), QString("确认执行"));
    // Lets the layout settle after the review text appears, before the picture is taken.
    _harness->step_frames(2);
    const QStringList problems = _harness->save_checked_png("gm_panel_review.png");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(gm_panel_test)
#include "gm_panel_test.moc"
