/*
 * Drives a skill panel through synthetic mouse and touch events and checks which skills end up in
 * the two bars and which toasts appear. The drag cases are table-driven: drops_data() writes
 * sources and targets as colon-separated addresses, drops() has source_cell() and target_point()
 * resolve them against the live panel, and drag() plays the gesture between the two points.
 * Separate tests cover a swipe, a cancelled drag and a tap. All of them work on one shared fixture
 * that is rebuilt for each test run, so a source must be resolved, with any tab change it needs,
 * before points are measured.
 */
#include "features/skills/game_skill_icon.h"
#include "features/skills/skill_detail_view.h"
#include "features/skills/skill_gongfa_column.h"
#include "features/skills/skill_panel.h"
#include "support/skill_panel_fixture.h"
#include "ui/screens/game_main_window.h"
#include "ui/touch/mobile_ui.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// The static local registers one touch device on first use and hands the same one to every later
// event, so press, move and release belong to one finger on one screen.
QPointingDevice* touch_screen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

const QString ACTIVE = QStringLiteral("active");
const QString PASSIVE = QStringLiteral("passive");

}  // namespace

// Skills dragged with the mouse and with a finger, from every kind of cell to every kind of
// place, with the panel's refusal toasts and the unequip by dragging out of the bars.
class SkillDragTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every data row as well as every plain test, so bars changed by one
    // drop never reach the next.
    void init() { _fixture = std::make_unique<SkillPanelFixture>(); }
    void cleanup() { _fixture.reset(); }

    // An address is a kind followed by its arguments: "slot:active:3" is the cell at index 3 of
    // the active bar, "grid:gf_chiyan" a cell found by skill id. An empty tip means that no toast
    // may appear.
    void drops_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("passive");
        // The bars as the rows expect them before a drag: a refused drop must leave both lists
        // exactly like this, with empty strings marking free slots.
        const QStringList start{"sword_strike", "sword_dash", "sword_ward", "", ""};
        const QStringList passive{"sword_edge", "sword_heart", "", "", ""};
        struct row {
            const char* name;
            const char* source;
            const char* target;
            const char* tip;
            QStringList active;
            QStringList passive;
        };
        const QList<row> rows{
            {"learned skill onto an empty slot",
             "grid:gf_chiyan",
             "slot:active:3",
             "",
             {"sword_strike", "sword_dash", "sword_ward", "gf_chiyan", ""},
             passive},
            {"learned skill onto a slot's name line",
             "grid:gf_chiyan",
             "name:active:4",
             "",
             {"sword_strike", "sword_dash", "sword_ward", "", "gf_chiyan"},
             passive},
            {"slotted skill onto another slot swaps",
             "slot:active:1",
             "slot:active:0",
             "",
             {"sword_dash", "sword_strike", "sword_ward", "", ""},
             passive},
            {"slotted skill onto its own slot", "slot:active:2", "slot:active:2", "", start, passive},
            {"passive onto an active slot", "grid:sword_edge", "slot:active:3", "被动技能只能放入被动栏", start,
             passive},
            {"active onto a passive slot", "grid:sword_strike", "slot:passive:3", "主动技能只能放入主动栏", start,
             passive},
            {"unlearned skill from the tree", "tree:sword_wave", "slot:active:3", "尚未学习该技能，无法配置", start,
             passive},
            {"unlearned gongfa", "gongfa:gf_xuanbing", "slot:active:3", "功法尚未参悟入门，请前往藏经阁参悟", start,
             passive},
            {"slotted skill out onto the content",
             "slot:active:0",
             "content",
             "",
             {"", "sword_dash", "sword_ward", "", ""},
             passive},
            {"slotted passive out onto the tab row",
             "slot:passive:1",
             "tabs",
             "",
             start,
             {"sword_edge", "", "", "", ""}},
            {"slotted skill between two slots", "slot:active:0", "gap:active:1", "请将技能拖入一个技能槽", start,
             passive},
            {"tree skill outside the bars", "tree:sword_strike", "content", "请将技能拖入上方对应的技能栏", start,
             passive},
        };
        // "scaled": the mouse on a game window 432 wide, which draws the 720-wide view at 0.6.
        for (const char* pointer : {"mouse", "touch", "scaled"}) {
            for (const row& entry : rows) {
                // Each row is registered once per pointer, so 12 rows and 3 pointers give 36 runs,
                // with names such as "touch: unlearned gongfa".
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(pointer, entry.name)))
                    << pointer << entry.source << entry.target << entry.tip << entry.active << entry.passive;
            }
        }
    }

    void drops()
    {
        QFETCH(QString, pointer);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, tip);
        QFETCH(QStringList, active);
        QFETCH(QStringList, passive);
        if (pointer == "scaled") {
            _fixture.reset();  // one touch layer at a time
            _fixture = std::make_unique<SkillPanelFixture>(GameSkillLoadout::CATALOG(), PageHarness::PORTRAIT,
                                                           QSize(432, 768));
            // Confirms the scale before any drag: 432 / 720 = 0.6. If the window came out at
            // another size, the row would no longer test scaled coordinates.
            QCOMPARE(_fixture->window->view_scale(), 0.6);
        }
        // This comes before any point is measured because it may switch tabs, which changes what
        // is on screen.
        GameSkillIcon* from = source_cell(source);
        QVERIFY(from != nullptr);
        const QPoint start = _fixture->centre(from->button());
        QSignalSpy selected(from, &GameSkillIcon::selected);
        // "scaled" takes the mouse branch here; it differs from "mouse" just in the fixture built
        // above.
        drag(pointer == "touch", start, target_point(target));
        // Comparing whole lists also catches a second toast or an unexpected one on a successful
        // drop.
        QCOMPARE(_fixture->tips(), tip.isEmpty() ? QStringList() : QStringList{tip});
        QCOMPARE(_fixture->bar(ACTIVE), active);
        QCOMPARE(_fixture->bar(PASSIVE), passive);
        QCOMPARE(selected.size(), 0);  // the release of a drag is no tap
        QVERIFY(!_fixture->layer->drag_active());
    }

    // The same gesture without the hold scrolls the list and drags nothing.
    void quick_swipe_on_a_tree_cell_scrolls()
    {
        // Content this tall gives the scroll area a range to move through; without it the scroll
        // bar could stay at 0 whatever the finger does.
        _fixture->panel->content()->setMinimumHeight(3000);
        _fixture->settle();
        QPoint finger = _fixture->centre(_fixture->panel->tree()->cell("sword_wave")->button());
        QWidget* window = _fixture->harness.host();
        QTest::touchEvent(window, touch_screen()).press(0, finger, window);
        // Three moves of 20 pixels upwards, 16 ms apart, add up to 60 pixels in 48 ms, well short
        // of the 300 ms hold that drag() uses to pick a skill up.
        for (int i = 0; i < 3; ++i) {
            _fixture->clock.advance_ms(16);
            finger.ry() -= 20;
            QTest::touchEvent(window, touch_screen()).move(0, finger, window);
        }
        // Checked while the finger is still down, since after the release an ended drag would look
        // the same as none.
        QVERIFY(!_fixture->layer->drag_active());
        QTest::touchEvent(window, touch_screen()).release(0, finger, window);
        _fixture->settle();
        QVERIFY(scroll_area()->verticalScrollBar()->value() > 0);
        QVERIFY(_fixture->tips().isEmpty());
    }

    // Escape ends the drag while the button is held. The release that follows still arrives, and
    // must neither change the bar nor raise a toast.
    void drag_without_a_release_does_nothing()
    {
        QWindow* window = _fixture->harness.host()->windowHandle();
        const QPoint start = _fixture->centre(_fixture->panel->slot_cell(ACTIVE, 0)->button());
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + QPoint(0, 400));
        QVERIFY(_fixture->layer->drag_active());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!_fixture->layer->drag_active());
        _fixture->settle();
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, 400));
        _fixture->settle();
        QCOMPARE(_fixture->bar(ACTIVE).first(), QStringLiteral("sword_strike"));
        QVERIFY(_fixture->tips().isEmpty());
    }

    void tap_opens_the_details()
    {
        _fixture->harness.tap(_fixture->panel->slot_cell(ACTIVE, 1)->button());
        QCOMPARE(_fixture->harness.count("contents"), 1);
        const QList<QVariant> call = _fixture->harness.spy("contents")->first();
        QCOMPARE(call.at(0).toString(), QStringLiteral("追风步"));
        // The signal carries the page as a plain QWidget pointer; the cast yields null if some
        // other kind of page was opened.
        auto* view = qobject_cast<skill_detail_view*>(call.at(1).value<QWidget*>());
        QVERIFY(view != nullptr);
        QCOMPARE(view->skill_id, QStringLiteral("sword_dash"));
        // The test disposes of the view itself, after its last use.
        delete view;
        // The count staying at 1 shows that this tap opened nothing.
        _fixture->harness.tap(_fixture->panel->slot_cell(ACTIVE, 4)->button());  // an empty slot
        QCOMPARE(_fixture->harness.count("contents"), 1);
    }

private:
    // Turns a source address into its cell. Gongfa and grid sources switch the panel to their own
    // tab first, while slot and tree sources leave the tab as it is. Any kind not matched above
    // the end is treated as a grid cell.
    GameSkillIcon* source_cell(const QString& source)
    {
        const QStringList parts = source.split(':');
        if (parts.at(0) == "slot") return _fixture->panel->slot_cell(parts.at(1), parts.at(2).toInt());
        if (parts.at(0) == "tree") return _fixture->panel->tree()->cell(parts.at(1));
        if (parts.at(0) == "gongfa") {
            _fixture->select_tab(1);
            _fixture->settle(8);
            return _fixture->panel->gongfa_column()->cell(parts.at(1));
        }
        _fixture->select_tab(2);
        return _fixture->content_cell(parts.at(1));
    }

    QScrollArea* scroll_area() const { return _fixture->panel->findChild<QScrollArea*>(); }

    // Gives the drop point in window coordinates. For a gap the x is negative, measured from the
    // cell's left edge, so "gap:active:1" lands between the cells at index 0 and 1.
    QPoint target_point(const QString& target) const
    {
        const QStringList parts = target.split(':');
        if (parts.at(0) == "content") {
            QWidget* viewport = scroll_area()->viewport();
            return _fixture->window_point(viewport, QPoint(viewport->width() / 2, viewport->height() - 30));
        }
        if (parts.at(0) == "tabs") return _fixture->centre(_fixture->panel->_tabs().at(1));
        GameSkillIcon* cell = _fixture->panel->slot_cell(parts.at(1), parts.at(2).toInt());
        if (parts.at(0) == "slot") return _fixture->centre(cell->button());
        // 22 pixels above the cell's bottom edge, below the icon button, to show that the whole
        // cell accepts a drop.
        if (parts.at(0) == "name") return _fixture->window_point(cell, QPoint(cell->width() / 2, cell->height() - 22));
        // Halfway across the spacing before the cell.
        return _fixture->window_point(cell, QPoint(-skill_panel::BAR_SPACING / 2, cell->height() / 2));
    }

    // Press, a hold long enough for the touch layer to give the finger up, a first move that
    // starts the drag, the move to the target and the release there.
    void drag(bool touch, QPoint start, QPoint end)
    {
        QWidget* host = _fixture->host();
        QWindow* window = host->windowHandle();
        // A short first move of 20 pixels lets the drag be checked as started before the pointer
        // travels on to the target.
        const QPoint lifted = start + QPoint(0, 20);
        if (touch) {
            QTest::touchEvent(host, touch_screen()).press(0, start, host);
            // The hold passes on the fixture's clock, with the finger still; moving before it
            // would scroll instead, as in the swipe test.
            _fixture->clock.advance_ms(300);
            QTest::touchEvent(host, touch_screen()).move(0, lifted, host);
            QVERIFY(_fixture->layer->drag_active());
            QTest::touchEvent(host, touch_screen()).move(0, end, host);
            QTest::touchEvent(host, touch_screen()).release(0, end, host);
        } else {
            QTest::mousePress(window, Qt::LeftButton, {}, start);
            QTest::mouseMove(window, lifted);
            QVERIFY(_fixture->layer->drag_active());
            QTest::mouseMove(window, end);
            QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        }
        // Lets the outcome of the drop take effect before the caller reads bars and toasts.
        _fixture->settle();
    }

    std::unique_ptr<SkillPanelFixture> _fixture;
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(SkillDragTest)
#include "skill_drag_test.moc"
