/*
 * Checks which of the three step buttons are enabled for a spin box's value, range and enabled
 * state. One test sets the state and calls refresh(); the other changes only the range and relies
 * on the spin box's own signals.
 */
#include "ui/kit/quantity_steps.h"

#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// The steppers beside a count field are enabled exactly where a press changes the count.
class QuantityStepsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void follows_the_count_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("field_enabled");
        QTest::addColumn<bool>("less");
        QTest::addColumn<bool>("more");
        QTest::addColumn<bool>("most");
        QTest::newRow("one of one") << 1 << 1 << true << false << false << false;
        QTest::newRow("least of many") << 5 << 1 << true << false << true << true;
        QTest::newRow("between") << 5 << 3 << true << true << true << true;
        QTest::newRow("most of many") << 5 << 5 << true << true << false << false;
        // Same count as the row "between", so only the disabled field can turn the steppers off.
        QTest::newRow("field disabled") << 5 << 3 << false << false << false << false;
    }

    void follows_the_count()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(bool, field_enabled);
        QSpinBox box;
        box.setRange(1, maximum);
        QPushButton less;
        QPushButton more;
        QPushButton most;
        auto* steps = new quantity_steps(&box, &less, &more, &most);
        // The range has to be set first, because a spin box clamps each new value to its current
        // range.
        box.setValue(value);
        box.setEnabled(field_enabled);
        // Disabling a widget emits no signal, so the state is brought up to date by hand.
        steps->refresh();
        QTEST(less.isEnabled(), "less");
        QTEST(more.isEnabled(), "more");
        QTEST(most.isEnabled(), "most");
    }

    // A range narrowed under the value clamps it, and the steppers follow without a call.
    void follows_a_clamped_value()
    {
        QSpinBox box;
        box.setRange(1, 5);
        box.setValue(4);
        QPushButton less;
        QPushButton more;
        QPushButton most;
        new quantity_steps(&box, &less, &more, &most);
        QVERIFY(more.isEnabled());
        // Clamps 4 to 2. The value now equals the maximum, which leaves nothing to add, while 2 is
        // still above the minimum of 1.
        box.setMaximum(2);
        QVERIFY(!more.isEnabled());
        QVERIFY(!most.isEnabled());
        QVERIFY(less.isEnabled());
    }
};

QTEST_MAIN(QuantityStepsTest)
#include "quantity_steps_test.moc"
