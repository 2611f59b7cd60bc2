/*
 * Checks two things about the reward dots: which snapshot data count as a reward waiting, and how
 * the dot behaves as a child widget of a button. The rule rows are JSON passed through
 * GameSnapshot::from_json(), so malformed data take the same path as good data. The widget tests
 * each build their own PageHarness, show it and step frames before reading geometry. The last two
 * tests cover the labels and value tiles of ink_panel_style.
 */
#include "features/activities/reward_dots.h"
#include "data/game_snapshot.h"
#include "support/page_harness.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/text/elided_label.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// With rewards off the key is still there but holds an empty array, so a row can test "no rewards"
// apart from "no launch data".
QJsonObject launch(qint64 days, bool open, bool claimed_today, bool rewards = true)
{
    return {{"rewards", rewards ? QJsonArray{QJsonObject{{"day", 1}}} : QJsonArray{}},
            {"days", days},
            {"open", open},
            {"claimed_today", claimed_today}};
}

// Passing another id makes an activity that the daily rule has to step over.
QJsonObject signin(bool claimed, bool locked, const QString& id = "signin")
{
    return {{"id", id}, {"claimed", claimed}, {"locked", locked}};
}

// Searches by object name and gives null while the button has no dot yet.
QWidget* dot_of(QWidget* button)
{
    return button->findChild<QWidget*>(reward_dots::DOT_NAME);
}

}  // namespace

class RewardDotsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<QJsonObject>("game");
        QTest::addColumn<bool>("launch_waits");
        QTest::addColumn<bool>("daily_waits");
        QTest::newRow("empty snapshot") << QJsonObject() << false << false;
        QTest::newRow("launch open, day 3") << QJsonObject{{"launch_signin", launch(3, true, false)}} << true << false;
        // Open and unclaimed like the row above, so the day count alone turns the answer: 3 days
        // still waits, 7 does not.
        QTest::newRow("launch all seven days")
            << QJsonObject{{"launch_signin", launch(7, true, false)}} << false << false;
        QTest::newRow("launch closed") << QJsonObject{{"launch_signin", launch(2, false, false)}} << false << false;
        QTest::newRow("launch signed today") << QJsonObject{{"launch_signin", launch(2, true, true)}} << false << false;
        // Day 2, open and unclaimed would wait; the empty reward list is what stops it.
        QTest::newRow("launch without rewards")
            << QJsonObject{{"launch_signin", launch(2, true, false, false)}} << false << false;
        // An array where an object belongs must read as no launch sign-in.
        QTest::newRow("launch not a dictionary") << QJsonObject{{"launch_signin", QJsonArray{1}}} << false << false;
        QTest::newRow("daily waiting") << QJsonObject{{"activities", QJsonArray{signin(false, false)}}} << false
                                       << true;
        QTest::newRow("daily claimed") << QJsonObject{{"activities", QJsonArray{signin(true, false)}}} << false
                                       << false;
        QTest::newRow("daily locked") << QJsonObject{{"activities", QJsonArray{signin(false, true)}}} << false << false;
        // The "hunt" entry is skipped although it is unclaimed. The first "signin" entry is
        // claimed and settles the answer, so the unclaimed one after it changes nothing.
        QTest::newRow("first signin decides")
            << QJsonObject{{"activities",
                            QJsonArray{signin(false, false, "hunt"), signin(true, false), signin(false, false)}}}
            << false << false;
        // A bare string "signin" and a number come first; neither may end the search before the
        // real entry is reached.
        QTest::newRow("non-dictionary entries skipped")
            << QJsonObject{{"activities", QJsonArray{"signin", 3, signin(false, false)}}} << false << true;
        // Day 0 waits as well, so the count needs no earlier sign-in.
        QTest::newRow("both waiting") << QJsonObject{{"launch_signin", launch(0, true, false)},
                                                     {"activities", QJsonArray{signin(false, false)}}}
                                      << true << true;
    }
    void rules()
    {
        QFETCH(QJsonObject, game);
        QFETCH(bool, launch_waits);
        QFETCH(bool, daily_waits);
        const GameSnapshot snapshot = GameSnapshot::from_json(game);
        QCOMPARE(reward_dots::launch_signin(snapshot), launch_waits);
        QCOMPARE(reward_dots::daily_signin(snapshot), daily_waits);
        // The rows cover neither, launch alone, daily alone and both, which is the full truth
        // table of this "or".
        QCOMPARE(reward_dots::welfare(snapshot), launch_waits || daily_waits);
        QCOMPARE(reward_dots::any(snapshot), reward_dots::welfare(snapshot));
    }

    void a_dot_is_made_once_and_only_when_shown()
    {
        PageHarness harness;
        auto* button = harness.set_page(new QPushButton("活动"));
        harness.show();
        // Hiding a dot that was never made must not create one, hence no children at all on the
        // button.
        reward_dots::set_dot(button, false);
        QVERIFY(button->children().isEmpty());
        reward_dots::set_dot(button, true);
        QWidget* dot = dot_of(button);
        QVERIFY(dot != nullptr && !dot->isHidden());
        reward_dots::set_dot(button, false);
        QVERIFY(dot->isHidden());
        reward_dots::set_dot(button, true);
        QCOMPARE(button->findChildren<QWidget*>(reward_dots::DOT_NAME).size(), 1);
        // Showing again reuses the hidden widget; a second dot would leave two children under the
        // same name.
        QCOMPARE(dot_of(button), dot);
        // A null button must be accepted; the test passes if the call returns.
        reward_dots::set_dot(nullptr, true);
    }

    // The dot keeps to the top-right corner and lets presses reach the button under it.
    void the_dot_sits_at_the_corner_and_lets_presses_through()
    {
        PageHarness harness;
        auto* button = harness.set_page(new QPushButton("活动"));
        harness.show();
        reward_dots::set_dot(button, true);
        harness.step_frames(2);
        QWidget* dot = dot_of(button);
        // The dot starts 20 to the left of the button's right edge: on a button 400 wide, x is
        // 380.
        QCOMPARE(dot->x(), button->width() - 20);
        QCOMPARE(dot->y(), 0);
        QVERIFY(dot->testAttribute(Qt::WA_TransparentForMouseEvents));
        QSignalSpy pressed(button, &QPushButton::clicked);
        // The tap is aimed at the dot's centre in host coordinates, yet the click has to arrive at
        // the button.
        harness.tap(dot->mapTo(harness.host(), dot->rect().center()));
        QCOMPARE(pressed.count(), 1);
        // The dot must follow the corner when the button changes size, not keep the x it was first
        // given.
        harness.resize(QSize(400, 300));
        harness.step_frames(2);
        QCOMPARE(dot->x(), button->width() - 20);
    }

    // A centred label stays on one line and ends in an ellipsis; a plain one wraps.
    void labels_elide_when_centred_and_wrap_otherwise()
    {
        PageHarness harness(QSize(200, 400));
        auto* column = harness.set_page(new QWidget);
        auto* layout = new QVBoxLayout(column);
        // 24 full-width characters at size 20 need about 480, more than twice the 200 of the
        // harness, so the text cannot fit on one line.
        const QString text = QStringLiteral("活动期间每天可签到一次，累计签到七天领完全部奖励");
        QLabel* centred = ink_panel_style::label(text, 20, ink_panel_style::GOLD, true);
        QLabel* wrapped = ink_panel_style::label(text, 20, ink_panel_style::MUTED);
        layout->addWidget(centred);
        layout->addWidget(wrapped);
        // The stretch takes the spare height, so the label heights checked below come from their
        // lines of text.
        layout->addStretch(1);
        harness.show();
        harness.step_frames(2);
        QVERIFY(centred->text().endsWith(QChar(0x2026)));
        // Less than two line heights means a single line.
        QVERIFY(centred->height() < 2 * centred->fontMetrics().height());
        QCOMPARE(wrapped->text(), text);
        QVERIFY(wrapped->wordWrap());
        QVERIFY(wrapped->height() >= 2 * wrapped->fontMetrics().height());
        QVERIFY(wrapped->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(wrapped->textFormat(), Qt::PlainText);
    }

    void a_value_tile_shows_value_over_caption()
    {
        QWidget* tile = ink_panel_style::stat("×3", "藏宝图", 24);
        // findChildren() lists children in the order they were added, so the value comes before
        // the caption.
        QList<elided_label*> labels = tile->findChildren<elided_label*>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0]->full_text(), QString("×3"));
        QCOMPARE(labels[0]->font().pixelSize(), 24);
        QCOMPARE(labels[1]->full_text(), QString("藏宝图"));
        // The size passed to stat() applies to the value; the caption keeps 15.
        QCOMPARE(labels[1]->font().pixelSize(), 15);
        // The tile has no parent, so it is deleted here.
        delete tile;
    }
};

// The Q_OBJECT class is declared in this source, so its moc output has to be included below the
// class.
QTEST_MAIN(RewardDotsTest)
#include "reward_dots_test.moc"
