/*
 * Checks the server list panel on its own, in a page harness without a session or network. A test
 * passes a hand-built catalog and the id of the chosen server to set_servers(), then reads the
 * labels, buttons and grid positions that come out of it. The harness and the panel are made anew
 * for each test run, and layout-dependent checks step some frames first so that the sizes have
 * settled. Choices are observed through the server_selected signal, since the panel reports a
 * press and leaves acting on it to its owner.
 */
#include "server_selection/game_server_list_panel.h"
#include "support/page_harness.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

GameServerInfo server(const QString& id, GameServerInfo::Status status = GameServerInfo::Status::AVAILABLE,
                      bool recommended = false, const QString& name = {})
{
    // An empty name is replaced by one built from the id, so server("a") is shown as "灵霄a"; the
    // tests that compare captions rely on this.
    GameServerInfo info;
    info.server_id = id;
    info.display_name = name.isEmpty() ? QStringLiteral("灵霄") + id : name;
    info.status = status;
    info.recommended = recommended;
    return info;
}

GameServerCatalog catalog(const QList<GameServerInfo>& servers)
{
    GameServerCatalog list;
    list.servers = servers;
    return list;
}

}  // namespace

class GameServerListPanelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PageHarness> _page;
    GameServerListPanel* _panel = nullptr;

    // Looks among the buttons that exist now and returns null when the id has none. Tests use that
    // null to show that a server is left out of the region on view, so look it up again after
    // changing region.
    QPushButton* _button_of(const QString& id) const
    {
        for (QPushButton* button : _panel->findChildren<QPushButton*>("ServerButton")) {
            if (button->property("server_id").toString() == id) {
                return button;
            }
        }
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        _page = std::make_unique<PageHarness>();
        _panel = _page->set_page(new GameServerListPanel());
        _page->show();
    }

    void cleanup() { _page.reset(); }

    // 379 and 380 stand on either side of the switch; 500 shows that more width does not add a
    // third column.
    void the_grid_has_two_columns_from_380_wide_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("379") << 379 << 1;
        QTest::newRow("380") << 380 << 2;
        QTest::newRow("500") << 500 << 2;
    }
    void the_grid_has_two_columns_from_380_wide()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        _panel->set_servers(catalog({server("a"), server("b"), server("c")}), "a");
        auto* scroll = _panel->findChild<QScrollArea*>("ListScroll");
        // Fixes the scroll area itself, not the window, so the width under test is exact whatever
        // margins surround it.
        scroll->setFixedWidth(width);
        _page->step_frames(2);
        QCOMPARE(scroll->width(), width);
        QCOMPARE(_panel->column_count(), columns);
        // The second server stands beside the first, or below it.
        auto* grid = qobject_cast<QGridLayout*>(_panel->findChild<QWidget*>("ServerGrid")->layout());
        int row = 0;
        int column = 0;
        int span_rows = 0;
        int span_columns = 0;
        // Server b has index 1: two columns put it at row 0, column 1, and one column puts it at
        // row 1, column 0.
        grid->getItemPosition(grid->indexOf(_button_of("b")), &row, &column, &span_rows, &span_columns);
        QCOMPARE(row, columns == 2 ? 0 : 1);
        QCOMPARE(column, columns == 2 ? 1 : 0);
    }

    void a_busy_server_can_be_chosen_and_one_in_maintenance_cannot()
    {
        using Status = GameServerInfo::Status;
        // Both servers carry the recommended flag, so only the maintenance status can keep b out
        // of the recommended region. The empty id means that nothing is chosen yet.
        _panel->set_servers(catalog({server("a", Status::BUSY, true), server("b", Status::MAINTENANCE, true)}), {});
        _page->step_frames(2);
        QCOMPARE(_panel->findChild<QLabel*>("CurrentServer")->text(), QStringLiteral("当前服务器：未选择"));
        QCOMPARE(_panel->shown_region(), GameServerListPanel::RECOMMENDED);
        // Only the busy one is recommended; in its block both show, the other disabled.
        QVERIFY(_button_of("b") == nullptr);
        QPushButton* busy = _button_of("a");
        QCOMPARE(busy->text(), QStringLiteral("灵霄a\n繁忙"));
        QVERIFY(busy->isEnabled());
        QSignalSpy selected(_panel, &GameServerListPanel::server_selected);
        _page->tap(busy);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().first().toString(), QStringLiteral("a"));
        // The panel, not the click, says which server is pressed.
        QVERIFY(!busy->isChecked());
        // The last region button is the numbered block, which lists both servers whatever their
        // status.
        _panel->findChildren<QPushButton*>("RegionButton").last()->click();
        QVERIFY(!_button_of("b")->isEnabled());
    }

    void names_are_shown_as_sent()
    {
        const QString name = QStringLiteral("<b>R&D</b>");
        _panel->set_servers(catalog({server("x", GameServerInfo::Status::AVAILABLE, true, name)}), "x");
        QCOMPARE(_panel->findChild<QLabel*>("CurrentServer")->textFormat(), Qt::PlainText);
        QPushButton* button = _button_of("x");
        // A doubled '&' draws one '&' instead of marking a shortcut; the tooltip is escaped.
        QCOMPARE(button->text(), QStringLiteral("<b>R&&D</b>\n流畅 · 当前"));
        QCOMPARE(button->toolTip(), QStringLiteral("<qt>&lt;b&gt;R&amp;D&lt;/b&gt; · 流畅 · 当前</qt>"));
    }

    void the_panel_fills_the_height_the_dialog_gives_it_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("minimum");
        // The minimum is one pixel less than the body height, 700 giving 699, while a height of 0
        // sets no minimum.
        QTest::newRow("a body") << 700 << 699;
        QTest::newRow("none") << 0 << 0;
    }
    void the_panel_fills_the_height_the_dialog_gives_it()
    {
        QFETCH(int, height);
        QFETCH(int, minimum);
        _panel->set_dialog_body_height(height);
        QCOMPARE(_panel->minimumHeight(), minimum);
        // A missing width becomes 0 here and fails the comparison instead of being read from an
        // empty optional.
        QCOMPARE(_panel->dialog_preferred_width().value_or(0), 656);
    }
};

QTEST_MAIN(GameServerListPanelTest)
#include "game_server_list_panel_test.moc"
