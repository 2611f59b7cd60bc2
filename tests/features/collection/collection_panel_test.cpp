/*
 * Checks the achievements and titles faces of the collection panel, together with the sorting and
 * bonus text rules behind them. Small builders make the JSON for entries, titles and the section
 * that holds them. A test that needs the panel calls open(), which builds a fresh host with a
 * hand-stepped clock and puts the panel in its dialog. Rows are built over several frames, so list
 * tests call complete() or scroll_to_end() before judging the finished list. Button presses are
 * read back from the host's recorded intents, and a server success is played by emitting
 * game_completed().
 */
#include "features/collection/collection_panel.h"
#include "client/state/game_player_state.h"
#include "features/collection/collection_rules.h"
#include "support/menu_page_host.h"
#include "support/render_check.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {

// A completed entry stands at 10 of 10, any other at 4 of 10. The claimed flag is not checked
// against completed, so a caller can build a claimed entry that isn't completed, as the picture
// test does with a5.
QJsonObject entry(const QString& id, bool completed, bool claimed, const QString& category = "修行")
{
    return {{"id", id},
            {"name", QStringLiteral("成就") + id},
            {"category", category},
            {"description", QStringLiteral("累计击败妖兽")},
            {"current", completed ? 10 : 4},
            {"target", 10},
            {"points", 5},
            {"completed", completed},
            {"claimed", claimed},
            {"rewards", QJsonArray{QJsonObject{{"name", "灵石"}, {"count", 20}}}}};
}

// An empty achievement means that no achievement grants the title. The name is the id behind a
// fixed prefix, so t_worn appears as 称号t_worn in the expected texts.
QJsonObject title(const QString& id, const QString& quality, bool owned, bool equipped, const QString& achievement,
                  const QJsonArray& modifiers = {})
{
    return {{"id", id},
            {"name", QStringLiteral("称号") + id},
            {"quality", quality},
            {"description", QStringLiteral("行走江湖的名号。")},
            {"source", QStringLiteral("初入仙途")},
            {"modifiers", modifiers},
            {"owned", owned},
            {"equipped", equipped},
            {"achievement_id", achievement}};
}

// The claimable count comes from collection_rules, so it fits the entries: two completed,
// unclaimed ones give 2. The completed and points totals stay 3 and 40 whatever the entries hold,
// so a test can't derive them from its list.
QJsonObject section(const QJsonArray& entries, const QJsonArray& titles = {})
{
    qint64 claimable = 0;
    for (const QJsonValue& value : entries) {
        claimable += collection_rules::claimable(value.toObject()) ? 1 : 0;
    }
    return {{"entries", entries}, {"titles", titles}, {"completed", 3}, {"points", 40}, {"claimable", claimable}};
}

QStringList ids(const QJsonArray& entries)
{
    QStringList out;
    for (const QJsonValue& value : entries) {
        out.append(value.toObject().value("id").toString());
    }
    return out;
}

}  // namespace

class CollectionPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    // Declared after the clock, so that destruction in reverse order takes down the window before
    // the clock it points to.
    std::unique_ptr<MenuPageHost> _host;
    // Doesn't own the panel. A QPointer turns null by itself when its object is destroyed, so a
    // panel from an earlier open() can't be reached through it.
    QPointer<collection_panel> _panel;

    // Builds everything anew, so one test can call it several times. The section is set before the
    // panel is made, which gives the panel its data from the start. A caller passes 0 frames to
    // look at the first batch of rows before the rest are built.
    void open(const QJsonObject& achievements, bool titles, QSize size = PageHarness::PORTRAIT, int frames = 1)
    {
        _panel.clear();
        // The old window has to go before the next line replaces the clock, because it was handed
        // a raw pointer to that clock.
        _host.reset();
        _clock = std::make_unique<SteppedClock>();
        _host = std::make_unique<MenuPageHost>(size);
        _host->window.use_clock(_clock.get());
        _host->set_section("achievements", achievements);
        _host->window.show();
        _panel = static_cast<collection_panel*>(collection_panel::make(_host->state, titles));
        _host->dialog->open_content(titles ? "称号" : "成就", _panel, QString(), true);
        _host->settle(frames);
    }
    // Runs frames until the build queue is empty.
    void complete()
    {
        // The limit of 40 frames turns a queue that never drains into a failed comparison instead
        // of a hang.
        for (int frame = 0; frame < 40 && _panel->queued_rows() > 0; ++frame) {
            _host->settle(1);
        }
        // A failed QCOMPARE returns from this helper only; the calling test is marked as failed
        // but runs on.
        QCOMPARE(_panel->queued_rows(), 0);
    }
    void scroll_to_end()
    {
        auto* list = _panel->findChild<QScrollArea*>("CollectionList");
        // Rows built on the way can lengthen the list, so the maximum is read again each round and
        // the jump is repeated until the bar rests on it. The 40 rounds bound the loop if the end
        // keeps moving.
        for (int round = 0; round < 40 && list->verticalScrollBar()->value() < list->verticalScrollBar()->maximum();
             ++round) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            _host->settle(1);
        }
        complete();
    }
    QPushButton* button(const QString& name) const { return _panel->findChild<QPushButton*>(name); }
    // Gives an empty string both for a missing label and for one without text, so an isEmpty()
    // check accepts either.
    QString label(const QString& name) const
    {
        const auto* found = _panel->findChild<QLabel*>(name);
        return found ? found->text() : QString();
    }
    // The claim-all button comes first and the row buttons follow, so index 0 is claim-all and
    // index 1 the first claimable row. Callers rely on these positions.
    QList<QPushButton*> sending_buttons() const
    {
        QList<QPushButton*> out{_panel->_claim_all};
        for (QPushButton* action : _panel->findChildren<QPushButton*>("AchievementAction")) {
            // isHidden() is true only for a button hidden itself, so one that is merely scrolled
            // out of view still counts. The text sets claim buttons apart from the other states of
            // the same row button.
            if (!action->isHidden() && action->text() == QStringLiteral("领取")) {
                out.append(action);
            }
        }
        return out;
    }

private Q_SLOTS:
    // Runs after each test function and each data row. The host goes first, since its window still
    // uses the clock.
    void cleanup()
    {
        _host.reset();
        _clock.reset();
    }

    // Three groups are expected: completed but unclaimed (a, b), unfinished (c, d), then claimed
    // (z). The input has b before a, so keeping the input order within a group would fail.
    void order_sinks_claimed_and_raises_completed()
    {
        const QJsonArray entries{entry("c", false, false), entry("z", true, true), entry("b", true, false),
                                 entry("a", true, false), entry("d", false, false)};
        QCOMPARE(ids(collection_rules::ordered(entries)), (QStringList{"a", "b", "c", "d", "z"}));
    }

    // Entries go in from e9 down to e0 with e0, e3, e6 and e9 completed, so the expected order is
    // e0, e3, e6, e9, e1, e2, e4, e5, e7, e8. No frames are run at first, which leaves part of the
    // rows in the queue.
    void rows_build_in_batches_in_sorted_order()
    {
        QJsonArray entries;
        for (int index = 9; index >= 0; --index) {
            entries.append(entry(QStringLiteral("e%1").arg(index), index % 3 == 0, false));
        }
        open(section(entries), false, PageHarness::PORTRAIT, 0);
        const QStringList order = ids(collection_rules::ordered(entries));
        QCOMPARE(_panel->row_order(), order);
        QVERIFY(!_panel->shown_rows().isEmpty());
        QVERIFY(_panel->shown_rows().size() <= collection_panel::BUILD_BATCH_LIMIT);
        QCOMPARE(_panel->shown_rows(), order.mid(0, _panel->shown_rows().size()));
        QVERIFY(_panel->queued_rows() > 0);
        complete();
        // Rows are made down to a view's height below the list's view, always in order.
        const QStringList shown = _panel->shown_rows();
        QVERIFY(shown.size() > collection_panel::BUILD_BATCH_LIMIT);
        QCOMPARE(shown, order.mid(0, shown.size()));
        scroll_to_end();
        QCOMPARE(_panel->shown_rows().last(), order.last());
        // At the end of the list the rows present must be an unbroken tail of the order; rows far
        // above the view need not exist any more.
        QCOMPARE(_panel->shown_rows(), order.mid(order.size() - _panel->shown_rows().size()));
        // An unchanged section redraws nothing; a changed one reuses the kept rows.
        QList<QWidget*> before;
        for (QWidget* row : _panel->findChildren<QWidget*>("AchievementRow")) {
            before.append(row);
        }
        // This section is a new object with equal content, so the panel has to notice equality by
        // value.
        _host->set_section("achievements", section(entries));
        QCOMPARE(_panel->findChildren<QWidget*>("AchievementRow").size(), before.size());
        QCOMPARE(_panel->queued_rows(), 0);
    }

    // Ten thousand achievements open with a view's worth of rows, in order.
    void a_long_list_makes_only_the_rows_near_the_view()
    {
        QJsonArray entries;
        for (int index = 0; index < 10000; ++index) {
            // The number is padded to five digits, as in e00007, so that sorting by text agrees
            // with sorting by number; unpadded, e10 would come before e2.
            entries.append(entry(QStringLiteral("e%1").arg(index, 5, 10, QChar('0')), index % 7 == 0, false));
        }
        open(section(entries), false);
        complete();
        const QStringList order = ids(collection_rules::ordered(entries));
        QCOMPARE(_panel->row_order().size(), 10000);
        QVERIFY(_panel->findChildren<QWidget*>("AchievementRow").size() < 40);
        QCOMPARE(_panel->shown_rows(), order.mid(0, _panel->shown_rows().size()));
        scroll_to_end();
        // The same bound holds after scrolling to the end, so rows left behind must be given up
        // and not pile up.
        QVERIFY(_panel->findChildren<QWidget*>("AchievementRow").size() < 40);
        QCOMPARE(_panel->shown_rows().last(), order.last());
    }

    void claim_all_without_rewards_is_disabled_in_both_faces_data()
    {
        QTest::addColumn<bool>("titles");
        QTest::newRow("achievements") << false;
        QTest::newRow("titles") << true;
    }
    // The only entry is unfinished and the title is already owned, which makes the claimable count
    // 0 for either face.
    void claim_all_without_rewards_is_disabled_in_both_faces()
    {
        QFETCH(bool, titles);
        open(section({entry("a", false, false)}, {title("t1", "普通", true, false, "")}), titles);
        QCOMPARE(_panel->_claim_all->text(), QStringLiteral("暂无可领取奖励"));
        QVERIFY(!_panel->_claim_all->isEnabled());
    }

    void a_claim_locks_every_sending_button_until_success_or_time()
    {
        open(section({entry("a", true, false), entry("b", true, false)}), false);
        complete();
        QCOMPARE(_panel->_claim_all->text(), QStringLiteral("一键领取全部（2）"));
        // Taken before the click, so the later checks cover these same three buttons even if a
        // claim changes their texts.
        QList<QPushButton*> senders = sending_buttons();
        QCOMPARE(senders.size(), 3);
        senders.at(1)->click();
        QCOMPARE(_host->intents.size(), 1);
        QCOMPARE(_host->intents.first(), (QJsonObject{{"kind", "achievement_claim"}, {"id", "a"}}));
        for (QPushButton* sender : senders) {
            QVERIFY(!sender->isEnabled());
        }
        // click() does nothing on a disabled button, so the intent count staying at 1 shows that
        // the lock stops a second request from either kind of button.
        _panel->_claim_all->click();
        senders.at(2)->click();
        QCOMPARE(_host->intents.size(), 1);
        // The success releases at once.
        Q_EMIT _host->state->game_completed();
        QVERIFY(_panel->_claim_all->isEnabled());
        _panel->_claim_all->click();
        QCOMPARE(_host->intents.last(), (QJsonObject{{"kind", "achievement_claim_all"}, {"id", ""}}));
        // Without one, the first frame after the 2 s.
        _host->window.step_seconds(1.9);
        QVERIFY(_panel->locked());
        _host->window.step_seconds(0.2);
        QVERIFY(!_panel->locked());
        QVERIFY(_panel->_claim_all->isEnabled());
    }

    // One entry is unfinished and the other already claimed, so the filter leaves no rows. The
    // second click on the box lifts the filter and the line must go away again.
    void empty_line_for_no_claimable_and_empty_category()
    {
        open(section({entry("a", false, false), entry("b", true, true)}), false);
        _panel->findChild<QCheckBox*>("ClaimableOnly")->click();
        QVERIFY(_panel->row_order().isEmpty());
        QCOMPARE(label("CollectionEmpty"), QStringLiteral("暂无可领取的成就，继续历练吧。"));
        _panel->findChild<QCheckBox*>("ClaimableOnly")->click();
        QVERIFY(label("CollectionEmpty").isEmpty());
        // Both entries have the default category 修行, so this tab is empty even without the filter.
        _panel->_select_tab(QStringLiteral("日常"));
        QCOMPARE(label("CollectionEmpty"), QStringLiteral("暂无可领取的成就，继续历练吧。"));
        QVERIFY(_panel->_tabs.at(5)->isChecked());
        QVERIFY(!_panel->_tabs.at(0)->isChecked());
    }

    void bonus_texts_data()
    {
        QTest::addColumn<QJsonArray>("modifiers");
        QTest::addColumn<QString>("line");
        QTest::newRow("percent") << QJsonArray{QJsonObject{{"stat", "crit_rate"}, {"label", "暴击率"}, {"value", 1}}}
                                 << QStringLiteral("佩戴加成  暴击率 +1%");
        QTest::newRow("whole") << QJsonArray{QJsonObject{{"stat", "attack"}, {"label", "攻击"}, {"value", 5.0}}}
                               << QStringLiteral("佩戴加成  攻击 +5");
        // Covers the joining of two bonuses and the number format: 2.456 is rounded to two
        // decimals as 2.46, while 120.5 gets no padding zero. The percent sign depends on the
        // stat, not on the value.
        QTest::newRow("two") << QJsonArray{QJsonObject{
                                               {"stat", "boss_damage"}, {"label", "首领伤害"}, {"value", 2.456}},
                                           QJsonObject{{"stat", "hp"}, {"label", "气血"}, {"value", 120.5}}}
                             << QStringLiteral("佩戴加成  首领伤害 +2.46% · 气血 +120.5");
        QTest::newRow("none") << QJsonArray{} << QStringLiteral("无属性加成 · 外观称号");
    }
    void bonus_texts()
    {
        QFETCH(QJsonArray, modifiers);
        QFETCH(QString, line);
        QCOMPARE(collection_rules::bonus_line(modifiers), line);
    }

    // The unowned title is selected at first although another one is worn. Its button sends the id
    // of the achievement, ach_first, and not that of the title, because claiming the achievement
    // is what grants it.
    void unowned_title_is_claimed_through_its_achievement()
    {
        open(section({entry("ach_first", true, false)},
                     {title("t_first", "稀有", false, false, "ach_first"), title("t_worn", "普通", true, true, "")}),
             true);
        QCOMPARE(_panel->selected, QStringLiteral("t_first"));
        QPushButton* action = button("TitleAction");
        QCOMPARE(action->text(), QStringLiteral("领取称号"));
        QVERIFY(action->isEnabled());
        QCOMPARE(label("CollectionSummary"), QStringLiteral("收集 1 / 2  ·  当前：称号t_worn"));
        action->click();
        QCOMPARE(_host->intents.last(), (QJsonObject{{"kind", "achievement_claim"}, {"id", "ach_first"}}));
        QVERIFY(!button("TitleAction")->isEnabled());
        Q_EMIT _host->state->game_completed();
        // The worn title takes off; the owned tab lists owned titles only.
        _panel->_select_tab(QStringLiteral("已获得"));
        // Filtering out the selected title moves the selection to the one that is left, so the
        // action now belongs to t_worn.
        QCOMPARE(_panel->findChildren<QPushButton*>("TitleButton").size(), 1);
        QCOMPARE(button("TitleAction")->text(), QStringLiteral("卸下称号"));
        button("TitleAction")->click();
        QCOMPARE(_host->intents.last(), (QJsonObject{{"kind", "title_unequip"}, {"id", "t_worn"}}));
    }

    // The preview names the granting achievement; a source sent as an id is never shown.
    void the_source_names_the_achievement_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("achievement");
        QTest::addColumn<QString>("line");
        // The name is looked up in the section's entries by the achievement id; entry() named that
        // one 成就ach_first.
        QTest::newRow("by its achievement") << "achievement" << "ach_first" << "来源：领取成就「成就ach_first」";
        QTest::newRow("a worded source") << "初入仙途" << "" << "来源：领取成就「初入仙途」";
        QTest::newRow("an id alone") << "achievement" << "" << "来源：成就奖励";
    }
    void the_source_names_the_achievement()
    {
        QFETCH(QString, source);
        QFETCH(QString, achievement);
        QFETCH(QString, line);
        QJsonObject shown = title("t_first", "稀有", false, false, achievement);
        shown.insert("source", source);
        open(section({entry("ach_first", true, false)}, {shown}), true);
        QCOMPARE(label("TitleSource"), line + QStringLiteral("\n同一时间仅当前佩戴称号的属性生效。"));
    }

    void titles_face_width_follows_the_view_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("side_by_side");
        QTest::newRow("portrait") << PageHarness::PORTRAIT << 640 << false;
        QTest::newRow("landscape") << PageHarness::LANDSCAPE << 920 << true;
    }
    void titles_face_width_follows_the_view()
    {
        QFETCH(QSize, size);
        QFETCH(int, width);
        QFETCH(bool, side_by_side);
        open(section({}, {title("t1", "珍稀", true, false, "")}), true, size);
        // A panel without a preferred width gives 0 here and fails the comparison.
        QCOMPARE(_panel->dialog_preferred_width().value_or(0), width);
        const QWidget* list = _panel->findChild<QWidget*>("CollectionList");
        const QWidget* preview = _panel->findChild<QWidget*>("CollectionPreview");
        // Both positions are mapped to the panel, since x() alone is relative to each widget's own
        // parent. The preview counts as beside the list when it starts right of the list's middle.
        const int preview_left = preview->mapTo(_panel, QPoint()).x();
        const int list_left = list->mapTo(_panel, QPoint()).x();
        QCOMPARE(preview_left > list_left + list->width() / 2, side_by_side);
        // The claim-all button shows whole either way, not cut by the dialog's scrolling body.
        QCOMPARE(_panel->_claim_all->visibleRegion().boundingRect(), _panel->_claim_all->rect());
    }

    // The data mixes states to get varied pictures: a0 and a1 can be claimed, a5 is claimed, the
    // rest are unfinished. Title t1 is worn, t2 can be claimed through a0, and t3 waits for the
    // unfinished a4.
    void pictures_of_both_faces()
    {
        QJsonArray entries;
        for (int index = 0; index < 6; ++index) {
            entries.append(entry(QStringLiteral("a%1").arg(index), index < 2, index == 5));
        }
        const QJsonArray titles{title("t1", "珍稀", true, true, "",
                                      {QJsonObject{{"stat", "crit_rate"}, {"label", "暴击率"}, {"value", 1.5}}}),
                                title("t2", "稀有", false, false, "a0"), title("t3", "普通", false, false, "a4")};
        open(section(entries, titles), false);
        complete();
        _host->settle(2);
        // The call returns the problems it found in the picture, and the joined list becomes the
        // failure message.
        QStringList problems = _host->window.save_checked_png("collection_achievements.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        open(section(entries, titles), true);
        _host->settle(2);
        problems = _host->window.save_checked_png("collection_titles.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        open(section(entries, titles), true, PageHarness::LANDSCAPE);
        _host->settle(2);
        problems = _host->window.save_checked_png("collection_titles_landscape.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(CollectionPanelTest)
#include "collection_panel_test.moc"
