#include "ui/kit/lazy_row_list.h"

#include "support/page_harness.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int ROW_HEIGHT = 60;
constexpr int SPACING = 4;
constexpr int PITCH = ROW_HEIGHT + SPACING;

QPushButton* fixed_row(int index, QWidget* parent)
{
    auto* row = new QPushButton(QString::number(index), parent);
    row->setObjectName("Row");
    row->setFixedHeight(ROW_HEIGHT);
    return row;
}

// A window as the pages hold such a list: a scroll area whose content is a heading, the list
// and a closing stretch, so the list scrolls with other content.
struct Bench {
    PageHarness window;
    QScrollArea* area = nullptr;
    lazy_row_list* list = nullptr;
    QLabel* heading = nullptr;

    explicit Bench(QSize size = {720, 640}) : window(size)
    {
        area = window.set_page(new QScrollArea);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        heading = new QLabel(QStringLiteral("成员"), content);
        heading->setFixedHeight(100);
        column->addWidget(heading);
        list = new lazy_row_list(content);
        list->set_spacing(SPACING);
        column->addWidget(list);
        column->addStretch(1);
        area->setWidget(content);
        window.show();
        settle();
    }
    // A new height reaches the scroll area through two rounds of layout requests.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            PageHarness::deliver_posted_events();
        }
    }
    void scroll_to(int value)
    {
        area->verticalScrollBar()->setValue(value);
        settle();
    }
    QList<int> made() const
    {
        QList<int> indexes;
        for (QWidget* row : list->rows()) {
            indexes.append(static_cast<QPushButton*>(row)->text().toInt());
        }
        return indexes;
    }
    // Every made row stands where the whole list would put it.
    bool rows_in_place() const
    {
        for (QWidget* row : list->rows()) {
            const int index = static_cast<QPushButton*>(row)->text().toInt();
            if (row->geometry() != QRect(0, index * PITCH, list->width(), ROW_HEIGHT)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

class LazyRowListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever the length, a screenful of rows is made around the view, in place, and the
    // column is as high as the whole list.
    void makes_only_the_rows_near_the_view_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The view is 640 high, the list starts 100 down: rows in view and as much again
        // above and below.
        QTest::newRow("few rows") << 5 << 0 << 0 << 4;
        QTest::newRow("top of many") << 10000 << 0 << 0 << 16;
        QTest::newRow("middle of many") << 10000 << 64000 << 988 << 1018;
        QTest::newRow("end of many") << 10000 << 1 << 9979 << 9999;
    }
    void makes_only_the_rows_near_the_view()
    {
        QFETCH(int, count);
        QFETCH(int, scroll);
        QFETCH(int, first);
        QFETCH(int, last);
        Bench bench;
        bench.list->set_rows(count, fixed_row);
        Bench::settle();
        QCOMPARE(bench.list->height(), count * PITCH - SPACING);
        bench.scroll_to(scroll == 1 ? bench.area->verticalScrollBar()->maximum() : scroll);
        const QList<int> made = bench.made();
        QCOMPARE(made.first(), first);
        QCOMPARE(made.last(), last);
        QCOMPARE(made.size(), last - first + 1);
        QVERIFY(bench.rows_in_place());
        QCOMPARE(bench.list->findChildren<QPushButton*>("Row").size(), made.size());
    }

    // Rows of unequal height are measured as they are made; the rows below move with them.
    void measures_rows_of_other_heights()
    {
        Bench bench;
        bench.list->set_rows(50, [](int index, QWidget* parent) {
            QPushButton* row = fixed_row(index, parent);
            row->setFixedHeight(index == 1 ? 2 * ROW_HEIGHT : ROW_HEIGHT);
            return row;
        });
        Bench::settle();
        const QList<QWidget*> rows = bench.list->rows();
        QCOMPARE(rows.at(1)->height(), 2 * ROW_HEIGHT);
        QCOMPARE(rows.at(2)->y(), 2 * PITCH + ROW_HEIGHT);
        QCOMPARE(bench.list->height(), 50 * PITCH - SPACING + ROW_HEIGHT);
    }

    // A keyed list keeps a made row whose key comes again, wherever it moves to.
    void keyed_rows_are_kept_across_changes()
    {
        Bench bench;
        QStringList keys{"a", "b", "c"};
        int updates = 0;
        const auto key_of = [](const QStringList& order) { return [order](int index) { return order.at(index); }; };
        const auto update = [&updates](QWidget*, int) { ++updates; };
        bench.list->set_keyed_rows(3, fixed_row, key_of(keys), update);
        const QList<QWidget*> before = bench.list->rows();
        bench.list->set_keyed_rows(3, fixed_row, key_of({"c", "a", "d"}), update);
        Bench::settle();
        const QList<QWidget*> after = bench.list->rows();
        QCOMPARE(after.at(0), before.at(2));
        QCOMPARE(after.at(1), before.at(0));
        QVERIFY(!before.contains(after.at(2)));
        QCOMPARE(updates, 2);
        QCOMPARE(after.at(0)->y(), 0);
        QCOMPARE(bench.list->findChildren<QPushButton*>("Row").size(), 3);
    }

    // With a build limit the rows come a few per fill, always from the top of what is in reach.
    void a_build_limit_makes_rows_a_few_at_a_time()
    {
        Bench bench;
        bench.list->set_build_limit(3, 0);
        bench.list->set_rows(10, fixed_row);
        QCOMPARE(bench.made(), (QList<int>{0, 1, 2}));
        QCOMPARE(bench.list->pending(), 7);
        bench.list->fill();
        QCOMPARE(bench.made(), (QList<int>{0, 1, 2, 3, 4, 5}));
        bench.list->fill();
        bench.list->fill();
        QCOMPARE(bench.made().size(), 10);
        QCOMPARE(bench.list->pending(), 0);
    }

    // A row pressed to change the list is let go at once but lives until its press returns.
    void a_row_may_replace_the_list_from_its_own_press()
    {
        Bench bench;
        QPointer<QPushButton> pressed;
        std::function<void()> refill;
        const auto make = [&](int index, QWidget* parent) {
            QPushButton* row = fixed_row(index, parent);
            QObject::connect(row, &QPushButton::clicked, [&] { refill(); });
            return row;
        };
        refill = [&] { bench.list->set_rows(2, make); };
        bench.list->set_rows(4, make);
        pressed = static_cast<QPushButton*>(bench.list->rows().first());
        pressed->click();
        QCOMPARE(bench.list->rows().size(), 2);
        QVERIFY(!bench.list->rows().contains(pressed.data()));
        Bench::settle();
        QVERIFY(pressed.isNull());
    }

    // The empty line stands in for the rows and goes with the next rows.
    void shows_its_empty_widget_while_it_has_no_rows()
    {
        Bench bench;
        bench.list->set_rows(0, fixed_row);
        QPointer<QLabel> empty = new QLabel(QStringLiteral("暂无数据"));
        empty->setFixedHeight(80);
        bench.list->set_empty_widget(empty);
        Bench::settle();
        QCOMPARE(bench.list->height(), 80);
        QVERIFY(empty->isVisible());
        bench.list->set_rows(1, fixed_row);
        Bench::settle();
        QVERIFY(empty.isNull());
        QCOMPARE(bench.list->height(), ROW_HEIGHT);
    }
};

QTEST_MAIN(LazyRowListTest)
#include "lazy_row_list_test.moc"
