/*
 * Shows a server catalog as region tabs beside a scrolling grid of server buttons. set_servers
 * stores the catalog and the chosen id, rebuilds the tabs and opens one region; a tab press
 * refills the grid from the stored catalog. The grid's widgets are kept in one list, which lets
 * them be laid out again in one or two columns when the scroll area is resized, without being
 * rebuilt. A press on a server is only reported through a signal: the panel keeps its marked
 * choice until set_servers is called again.
 */
#include "server_selection/game_server_list_panel.h"

#include "server_selection/server_labels.h"
#include "ui/kit/deferred_rebuild.h"
#include "ui/kit/disabled_press.h"
#include "ui/text/hud_font.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int SPACING = 14;

QFont panel_font(bool bold)
{
    QFont font = bold ? hud_font::bold() : QFont();
    font.setPixelSize(GameServerListPanel::FONT_SIZE);
    return font;
}

// Tooltips guess rich text from the content: give them escaped rich text so they never guess.
QString tooltip_text(const QString& text)
{
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

const QString REGION_STYLE = QStringLiteral(
    "QPushButton { color: #d9ccb0; background-color: rgba(40, 33, 28, 220); border: 1px solid #5e4c34;"
    " border-radius: 10px; padding: 4px 6px; }"
    "QPushButton:checked { color: #2a1a08; border: 2px solid #fbe2a0;"
    " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6d88a, stop:1 #c99238); }");

const QString SERVER_STYLE = QStringLiteral(
    "QPushButton { color: #efe4cc; text-align: center; border: 1px solid #6d5a3a; border-radius: 12px;"
    " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(58, 48, 38, 235),"
    " stop:1 rgba(34, 28, 26, 235)); padding: 6px 10px; }"
    "QPushButton:checked { color: #fff3cf; border: 2px solid #f3cd73;"
    " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6a5230, stop:1 #3f301f); }"
    "QPushButton:disabled { color: #837a6c; border: 1px solid #3f372d;"
    " background-color: rgba(30, 27, 26, 220); }");

}  // namespace

GameServerListPanel::GameServerListPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(SPACING);
    _current_server = new QLabel(this);
    _current_server->setObjectName("CurrentServer");
    _current_server->setTextFormat(Qt::PlainText);
    _current_server->setFont(panel_font(true));
    _current_server->setStyleSheet(
        QStringLiteral("#CurrentServer { color: #f1d28c; background-color: rgba(12, 10, 18, 140); border-radius: 10px;"
                       " padding: 10px 14px; }"));
    layout->addWidget(_current_server);
    layout->addWidget(_build_body(), 1);
    _region_group = new QButtonGroup(this);
    // Fills the panel with an empty catalog so that it has its recommended tab and the
    // empty-region label before real data comes. It needs the widgets from _build_body and a
    // region group, since it walks the group's buttons first.
    set_servers(GameServerCatalog(), QString());
    _update_columns();
}

QWidget* GameServerListPanel::_build_body()
{
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(SPACING);
    _regions = new QWidget(body);
    _regions->setObjectName("Regions");
    _regions_layout = new QVBoxLayout(_regions);
    _regions_layout->setContentsMargins(0, 0, 0, 0);
    _regions_layout->setSpacing(10);
    // This stretch stays the last item of the layout; _add_region_button relies on that when it
    // inserts at count - 1.
    _regions_layout->addStretch(1);
    row->addWidget(_regions, 0);

    _list_scroll = new QScrollArea(body);
    _list_scroll->setObjectName("ListScroll");
    _list_scroll->setWidgetResizable(true);
    _list_scroll->setFrameShape(QFrame::NoFrame);
    // Scrolled by touch and wheel, as every list of the client; no bar eats the grid's width.
    _list_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list_scroll->setStyleSheet(QStringLiteral("QScrollArea, #ListHolder { background: transparent; }"));
    auto* holder = new QWidget(_list_scroll);
    holder->setObjectName("ListHolder");
    auto* holder_layout = new QVBoxLayout(holder);
    holder_layout->setContentsMargins(0, 0, 0, 0);
    _server_grid = new QWidget(holder);
    _server_grid->setObjectName("ServerGrid");
    _grid_layout = new QGridLayout(_server_grid);
    _grid_layout->setContentsMargins(0, 0, 0, 0);
    _grid_layout->setSpacing(12);
    holder_layout->addWidget(_server_grid);
    holder_layout->addStretch(1);
    _list_scroll->setWidget(holder);
    // The number of columns depends on the width of the scroll area, not of the whole panel, so
    // its own resize events are watched.
    _list_scroll->installEventFilter(this);
    row->addWidget(_list_scroll, 1);
    return body;
}

void GameServerListPanel::set_servers(const GameServerCatalog& catalog, const QString& selected_id)
{
    _catalog = catalog;
    _selected_id = selected_id;
    // The old tabs leave the panel at once and are freed once control returns to the loop,
    // since set_servers may run from within one of their own presses.
    for (QAbstractButton* button : _region_group->buttons()) {
        deferred_rebuild::release(button);
    }
    // The new group holds only the new tabs, so _show_region does not meet old ones that are still
    // waiting to be freed.
    _region_group->deleteLater();
    _region_group = new QButtonGroup(this);
    _region_group->setExclusive(true);

    // An id that is empty or no longer in the catalog finds nothing, and the heading then reads as
    // not chosen.
    const std::optional<GameServerInfo> chosen = _catalog.find_server(selected_id);
    _current_server->setText(
        QStringLiteral("当前服务器：%1").arg(chosen ? chosen->display_name : QStringLiteral("未选择")));
    _add_region_button(QStringLiteral("推荐服务器"), RECOMMENDED);
    const qsizetype count = _catalog.servers.size();
    // 23 servers give blocks 0, 1 and 2, captioned 1 to 10, 11 to 20 and 21 to 30: the last
    // caption names the full block even when it is partly filled. An empty catalog adds no block.
    for (int block = 0; block * BLOCK_SIZE < count; ++block) {
        _add_region_button(QStringLiteral("%1—%2区").arg(QString::number(block * BLOCK_SIZE + 1),
                                                         QString::number(block * BLOCK_SIZE + BLOCK_SIZE)),
                           block);
    }
    // Opens on the tab where the choice is to be found: a recommended server stays on the first
    // tab, any other opens its block. The server at position 13, counted from 0, gives 13 / 10 =
    // block 1.
    int first = RECOMMENDED;
    if (chosen && !chosen->recommended) {
        const auto at = std::find_if(_catalog.servers.cbegin(), _catalog.servers.cend(),
                                     [&](const GameServerInfo& server) { return server.server_id == selected_id; });
        first = int(std::distance(_catalog.servers.cbegin(), at)) / BLOCK_SIZE;
    }
    _show_region(first);
}

void GameServerListPanel::_add_region_button(const QString& caption, int region)
{
    auto* button = new QPushButton(caption, _regions);
    button->setObjectName("RegionButton");
    button->setCheckable(true);
    button->setMinimumSize(REGION_WIDTH, REGION_HEIGHT);
    button->setFont(panel_font(true));
    button->setStyleSheet(REGION_STYLE);
    // The region is kept on the button too, so _show_region can find the tab to check even when no
    // press led to it.
    button->setProperty("region", region);
    _region_group->addButton(button);
    // Before the closing stretch, so the tabs stay packed at the top.
    _regions_layout->insertWidget(_regions_layout->count() - 1, button);
    connect(button, &QPushButton::clicked, this, [this, region] { _show_region(region); });
}

void GameServerListPanel::_show_region(int region)
{
    _shown_region = region;
    // The grid must be emptied before the new buttons are appended, as _place_grid lays out
    // whatever the list holds.
    _clear_grid();
    _list_scroll->verticalScrollBar()->setValue(0);
    for (QAbstractButton* button : _region_group->buttons()) {
        // In an exclusive group, unchecking the checked button is ignored, but checking another
        // one unchecks it, so the loop ends with the right tab in any order. setChecked does not
        // emit clicked, so this does not call _show_region again.
        button->setChecked(button->property("region").toInt() == region);
    }
    for (const GameServerInfo& server : _entries_of(region)) {
        _grid_items << _server_button(server);
    }
    // An empty region gets a label in the same list, so it is placed and deleted like the server
    // buttons.
    if (_grid_items.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("暂无可选服务器"), _server_grid);
        empty->setObjectName("EmptyRegion");
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignCenter);
        empty->setFont(panel_font(false));
        empty->setMinimumHeight(SERVER_HEIGHT);
        empty->setStyleSheet(QStringLiteral("color: #a89c86;"));
        _grid_items << empty;
    }
    _place_grid();
}

QList<GameServerInfo> GameServerListPanel::_entries_of(int region) const
{
    if (region != RECOMMENDED) {
        // mid cuts the range at the end of the list: region 2 of 23 servers asks for 10 from
        // position 20 and gets the last 3.
        return _catalog.servers.mid(qsizetype(region) * BLOCK_SIZE, BLOCK_SIZE);
    }
    QList<GameServerInfo> entries;
    for (const GameServerInfo& server : _catalog.servers) {
        // Servers that cannot be entered are left out here, while the block tabs list them as
        // disabled buttons.
        if (server.recommended && server.is_selectable()) {
            entries << server;
        }
    }
    return entries;
}

QAbstractButton* GameServerListPanel::_server_button(const GameServerInfo& server)
{
    // With nothing selected _selected_id is empty, and without the first test a server that came
    // without an id would be marked as chosen.
    const bool chosen = !server.server_id.isEmpty() && server.server_id == _selected_id;
    const QString state = server.status_text() + (chosen ? QStringLiteral(" · 当前") : QString());
    auto* button = new QPushButton(server_labels::button_text(server.display_name + "\n" + state), _server_grid);
    button->setObjectName("ServerButton");
    button->setCheckable(true);
    button->setChecked(chosen);
    button->setEnabled(server.is_selectable());
    button->setMinimumHeight(SERVER_HEIGHT);
    // Ignored width: a long name is clipped instead of widening the grid.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setFont(panel_font(true));
    button->setToolTip(tooltip_text(QStringLiteral("%1 · %2").arg(server.display_name, state)));
    button->setProperty("server_id", server.server_id);
    button->setIcon(server_labels::state_dot(server.status));
    button->setIconSize(QSize(server_labels::DOT_SIDE, server_labels::DOT_SIDE));
    button->setStyleSheet(SERVER_STYLE);
    const QString id = server.server_id;
    connect(button, &QPushButton::clicked, this, [this, button, chosen, id] {
        // A toggle button unpresses itself on a click: the chosen state is the panel's to say.
        button->setChecked(chosen);
        Q_EMIT server_selected(id);
    });
    // A server that cannot be entered stays disabled, and a press on it still asks: the screen
    // says why it is refused.
    disabled_press::answer(button, [this, id] { Q_EMIT server_selected(id); });
    return button;
}

void GameServerListPanel::_clear_grid()
{
    // Deleting a widget also takes it out of its parent and its layout. The list is cleared
    // straight after, so that _place_grid cannot reach a dangling pointer.
    for (QWidget* item : std::as_const(_grid_items)) {
        delete item;
    }
    _grid_items.clear();
}

void GameServerListPanel::_place_grid()
{
    // The same widgets may already sit in the grid under the old column count, so they are taken
    // out before being added again.
    for (QWidget* item : std::as_const(_grid_items)) {
        _grid_layout->removeWidget(item);
    }
    // Both columns are set each time: after a change from two columns to one, a stretch left on
    // the second would still claim part of the width.
    for (int column = 0; column < 2; ++column) {
        _grid_layout->setColumnStretch(column, column < _columns ? 1 : 0);
    }
    // Only the empty-region label spans the whole row; a lone server button keeps to one column.
    const bool single = _grid_items.size() == 1 && qobject_cast<QLabel*>(_grid_items.first()) != nullptr;
    for (int index = 0; index < _grid_items.size(); ++index) {
        // With two columns, index 3 goes to row 1, column 1; with one column it goes to row 3,
        // column 0.
        _grid_layout->addWidget(_grid_items[index], index / _columns, index % _columns, 1, single ? _columns : 1);
    }
}

void GameServerListPanel::_update_columns()
{
    // A width of 380 gives two columns and 379 gives one. The grid is laid out again only when the
    // count changes, not on every resize.
    const int columns = _list_scroll->width() >= TWO_COLUMN_WIDTH ? 2 : 1;
    if (columns != _columns) {
        _columns = columns;
        _place_grid();
    }
}

void GameServerListPanel::set_dialog_body_height(int height)
{
    // The minimum is one pixel less than the given height and never negative: 400 gives 399, and 0
    // gives 0.
    setMinimumHeight(std::max(0, height - 1));
}

bool GameServerListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _list_scroll && event->type() == QEvent::Resize) {
        _update_columns();
    }
    // The event is only observed, and goes on to the scroll area, which needs it to resize its
    // content.
    return QWidget::eventFilter(watched, event);
}
