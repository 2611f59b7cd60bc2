#pragma once

#include "data/game_server_catalog.h"
#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The body of the server list dialog: the chosen server above, region tabs on the left (the
// recommended servers, then blocks of ten in list order) and the region's servers in a grid
// that has two columns once there is room for them. Names and states come from the server
// and are shown as plain text.
class GameServerListPanel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr int PREFERRED_WIDTH = 656;
    static constexpr int BLOCK_SIZE = 10;
    static constexpr int TWO_COLUMN_WIDTH = 380;
    static constexpr int REGION_WIDTH = 128;
    static constexpr int REGION_HEIGHT = 64;
    static constexpr int SERVER_HEIGHT = 96;
    static constexpr int FONT_SIZE = 22;
    // The region index of the recommended servers; blocks count from 0.
    static constexpr int RECOMMENDED = -1;

    explicit GameServerListPanel(QWidget* parent = nullptr);

    void set_servers(const GameServerCatalog& catalog, const QString& selected_id);

    // The region shown and the grid's current number of columns.
    int shown_region() const { return _shown_region; }
    int column_count() const { return _columns; }

    std::optional<int> dialog_preferred_width() const override { return PREFERRED_WIDTH; }
    void set_dialog_body_height(int height) override;

Q_SIGNALS:
    void server_selected(const QString& server_id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _build_body();
    void _add_region_button(const QString& caption, int region);
    void _show_region(int region);
    QList<GameServerInfo> _entries_of(int region) const;
    QAbstractButton* _server_button(const GameServerInfo& server);
    void _clear_grid();
    void _place_grid();
    void _update_columns();

    GameServerCatalog _catalog;
    QString _selected_id;
    int _shown_region = RECOMMENDED;
    int _columns = 1;

    QLabel* _current_server = nullptr;
    QWidget* _regions = nullptr;
    QVBoxLayout* _regions_layout = nullptr;
    QButtonGroup* _region_group = nullptr;
    QScrollArea* _list_scroll = nullptr;
    QWidget* _server_grid = nullptr;
    QGridLayout* _grid_layout = nullptr;
    QList<QWidget*> _grid_items;
};
