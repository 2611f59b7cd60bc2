/*
 * Checks the player texts that gameplay_texts builds from a finished use and the server's reply,
 * and the reward line that is cut short. Qt Test runs a test once per row of its _data partner,
 * and the body fetches the row's columns by name.
 */
#include "client/services/gameplay_texts.h"

#include <QtTest>
#include <limits>

namespace {

const QString MAX = QString::number(std::numeric_limits<qint64>::max());

}  // namespace

class GameplayTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Capacities are the server's numbers: any 64-bit value may come, before and after.
    void capacity_text_saturates_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary gain") << "bag_expansion" << QJsonObject{{"capacity", 130}} << qint64(120)
                                       << "背包扩容成功，增加10格，当前130格";
        // 8e18 - (-8e18) is 1.6e19, above the qint64 limit of about 9.22e18, so the gain sticks at
        // MAX while the capacity itself still prints exactly.
        QTest::newRow("gain past the range")
            << "bag_expansion" << QJsonObject{{"capacity", 8e18}} << qint64(-8'000'000'000'000'000'000)
            << "背包扩容成功，增加" + MAX + "格，当前8000000000000000000格";
        // The difference falls below the range here. A loss gives an empty text, not a gain that
        // wrapped round to positive.
        QTest::newRow("loss past the range")
            << "warehouse_expansion_bound" << QJsonObject{{"warehouse_capacity", -8e18}}
            << qint64(8'000'000'000'000'000'000) << QString();
        QTest::newRow("largest numbers as text")
            << "bag_expansion" << QJsonObject{{"capacity", MAX}} << std::numeric_limits<qint64>::min()
            << "背包扩容成功，增加" + MAX + "格，当前" + MAX + "格";
    }

    void capacity_text_saturates()
    {
        QFETCH(QString, id);
        QFETCH(QJsonObject, reply);
        QFETCH(qint64, before);
        QFETCH(QString, text);
        const QJsonObject completed{{"kind", "use"}, {"id", id}};
        // The same before value fills both last arguments, so one column serves the bag rows and
        // the warehouse row.
        QCOMPARE(gameplay_texts::capacity_text(completed, reply, before, before), text);
    }

    void reward_system_line_counts_what_it_leaves_out_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("text");
        QTest::newRow("all shown") << 3 << "奖励：L1、L2、L3";
        QTest::newRow("exactly the cap") << 4 << "奖励：L1、L2、L3、L4";
        QTest::newRow("past the cap") << 9 << "奖励：L1、L2、L3、L4、另有5项";
    }

    void reward_system_line_counts_what_it_leaves_out()
    {
        QFETCH(int, lines);
        QFETCH(QString, text);
        QStringList all;
        for (int i = 1; i <= lines; ++i) {
            all.append(QString("L%1").arg(i));
        }
        // At most four lines are handed over, with the full count beside them: for 9 the text ends
        // with 9 - 4 = 5 left out.
        QCOMPARE(gameplay_texts::reward_system_line("奖励：", all.mid(0, 4), lines), text);
    }
};

QTEST_GUILESS_MAIN(GameplayTextsTest)
#include "gameplay_texts_test.moc"
