/*
 * Checks the lock badge that GameUnlockMark puts on a button: when it is created, where it sits,
 * and that it leaves clicks to the button. Each test makes its own button, calls set_lock and then
 * looks the badge up among the button's children.
 */
#include "features/cultivation/game_unlock_mark.h"
#include "support/render_check.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class GameUnlockMarkTest : public QObject {
    Q_OBJECT

private:
    // Looks at direct children only, so the list size is the number of badges on this very button.
    static QList<QWidget*> marks(const QWidget& button)
    {
        return button.findChildren<QWidget*>(GameUnlockMark::OBJECT_NAME, Qt::FindDirectChildrenOnly);
    }

private Q_SLOTS:
    void no_lock_creates_no_badge()
    {
        QPushButton button("炼丹");
        GameUnlockMark::set_lock(&button, false);
        QVERIFY(marks(button).isEmpty());
        // A null button must be accepted; there is nothing to compare, and a crash would end the
        // run.
        GameUnlockMark::set_lock(nullptr, true);
    }

    void badge_is_made_once_and_only_hidden()
    {
        QPushButton button("炼丹");
        button.resize(200, 64);
        GameUnlockMark::set_lock(&button, true);
        GameUnlockMark::set_lock(&button, true);
        QCOMPARE(marks(button).size(), 1);
        auto* mark = qobject_cast<QLabel*>(marks(button).first());
        QVERIFY(mark);
        QCOMPARE(mark->text(), QString("锁"));
        QCOMPARE(mark->font().pixelSize(), 14);
        QVERIFY(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The button itself has not been shown, so isVisible would be false here whatever the
        // badge's own state.
        QVERIFY(mark->isVisibleTo(&button));
        // Two pixels are left at the right: 176 + 22 = 198 of 200.
        QCOMPARE(mark->geometry(), QRect(176, 2, 22, 20));

        GameUnlockMark::set_lock(&button, false);
        // Unlocking hides the badge without deleting it, which keeps the pointer in mark valid
        // below.
        QCOMPARE(marks(button).size(), 1);
        QVERIFY(!mark->isVisibleTo(&button));
        GameUnlockMark::set_lock(&button, true);
        QVERIFY(mark->isVisibleTo(&button));
    }

    void badge_keeps_to_the_corner()
    {
        QPushButton button("宗门");
        button.resize(200, 64);
        GameUnlockMark::set_lock(&button, true);
        // A hidden widget receives its resize event only once shown, so the window comes first.
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        button.resize(320, 80);
        QCOMPARE(marks(button).first()->geometry(), QRect(296, 2, 22, 20));
    }

    void clicks_reach_the_button_through_the_badge()
    {
        QPushButton button("坊市");
        button.resize(200, 64);
        GameUnlockMark::set_lock(&button, true);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy clicked(&button, &QPushButton::clicked);
        // The point lies inside the badge, which spans x 176 to 197 and y 2 to 21.
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(186, 12));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(render_check::save_and_check(&button, "settings_unlock_mark.png"), QStringList());
    }
};

QTEST_MAIN(GameUnlockMarkTest)
#include "game_unlock_mark_test.moc"
