#pragma once

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QToolButton;
class QWidget;

// The build-mode editor of the sect base: a full-screen grid on which an officer who may build
// places new buildings and moves standing ones. The player picks a kind from the strip or
// presses a standing building, drags its ghost from cell to cell, sees at once whether the spot
// is valid and why not, and confirms. The editor never talks to the server: the page hands it
// the base record and an operation that sends the placement, and refreshes or closes it.
//
// A building takes its footprint and the row of cells below it (its door row, a passage that
// must stay free); both must lie in the build zone and touch no reserved area and no cell
// another building takes.
class sect_build_mode : public QWidget {
    Q_OBJECT
public:
    // Answers, when awaited, whether the placement of that kind at that cell succeeded.
    using PlaceAction = std::function<QCoro::Task<bool>(QString kind, int x, int y)>;

    struct Grid {
        int cols = 40;
        int rows = 30;
        QRect zone{4, 4, 32, 22};
        QJsonArray reserved;
    };

    static constexpr int LAYER = 121;
    static constexpr const char* GROUND_PATH = "assets/maps/sect/ground_%1.webp";
    static constexpr const char* BUILDING_PATH = "assets/maps/sect/building_%1.webp";
    static const QColor GOLD;
    static const QColor MUTED;
    static const QColor VALID;
    static const QColor INVALID;
    static const QHash<QString, QColor> KIND_COLORS;
    static const QHash<QString, QColor> GROUND_COLORS;
    static const Grid DEFAULT_GRID;

    explicit sect_build_mode(QWidget* parent = nullptr);
    ~sect_build_mode() override;

    // Set before the editor enters the screen.
    QJsonObject base;
    PlaceAction place_action;
    bool compact = false;

    void refresh(const QJsonObject& new_base);
    void show_message(const QString& text, bool ok = false);

    // The operations behind the controls.
    bool select(const QString& kind);
    void clear_selection();
    QString current_error() const;
    QCoro::Task<void> confirm_placement();
    void press_at(QPointF point);
    void drag_to(QPointF point);
    void release();
    // Leaves the editor: `closed` is raised the first time only.
    void close_editor();

    QString selected() const { return _selected; }
    QPoint ghost() const { return _ghost; }
    bool placing() const { return _placing; }
    bool dragging() const { return _dragging; }
    QRect map_rect() const { return _map_rect; }
    QString message() const { return _message; }
    bool message_ok() const { return _message_ok; }
    // Controls for tests; null before the editor entered the screen.
    QLabel* hint_label() const { return _hint; }
    QLabel* title_label() const { return _title; }
    QPushButton* clear_button() const { return _clear; }
    QPushButton* confirm_button() const { return _confirm; }
    QPushButton* exit_button() const { return _exit; }
    QList<QToolButton*> kind_buttons() const;

    // The rules, shared with the page's base tab.
    // A cell position or count of a server record, held where sums of cells stay inside int
    // (a QRect adds them): no grid has CELL_LIMIT cells a side.
    static constexpr qint64 CELL_LIMIT = 1 << 15;
    // How many spots the search for a new building's first place tries at most.
    static constexpr int SPOT_TRIES = 1 << 14;
    static int cell(const QJsonObject& record, const char* key, qint64 fallback = 0, qint64 least = -CELL_LIMIT);
    static Grid grid_of(const QJsonObject& base);
    static QJsonObject building_of(const QJsonObject& base, const QString& kind);
    static QJsonObject catalog_entry(const QJsonObject& base, const QString& kind);
    // The catalog entry when there is one, else the standing building.
    static QJsonObject kind_info(const QJsonObject& base, const QString& kind);
    static QString display_name(const QJsonObject& base, const QString& kind);
    static QSize kind_size(const QJsonObject& base, const QString& kind);
    // Footprint and door row of a building record.
    static QRect occupancy(const QJsonObject& building);
    static QString placement_error(const QJsonObject& base, const QString& kind, int x, int y);
    // The first valid top-left cell in the zone, row by row; the zone's corner when none is.
    static QPoint _initial_spot(const QJsonObject& base, const QString& kind);
    static QPoint cell_at(QPointF point, const QRectF& rect, int cols, int rows);
    // The cell a ghost of that size goes to for a grid point held at the grab offset: the
    // nearest cell, halves going up, kept on the grid with its door row.
    static QPoint ghost_cell(QPointF grid_point, QPointF anchor, QSize size, int cols, int rows);
    static QPixmap ground_texture(const QString& template_id);
    static QPixmap building_texture(const QString& kind);
    static QColor ground_color(const QString& template_id);
    static QColor kind_color(const QString& kind);

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build();
    QWidget* _build_bar();
    QPushButton* _bar_button(const QString& caption, QWidget* parent);
    void _rebuild_kinds();
    QToolButton* _kind_button(const QJsonObject& entry);
    void _press_kind(const QString& kind);
    void _layout_map();
    void _update_controls();
    void _redraw();
    void _move_ghost(QPointF grid_point);
    QPointF _grid_point(QPointF point) const;
    bool _selectable(const QString& kind) const;
    bool _unmoved() const;
    void _set_message(const QString& text, bool ok);
    bool _handle_touch(QEvent* event);

    // Drawing.
    void _render_map();
    void _draw_zone(QPainter& painter, const Grid& grid, double side) const;
    void _draw_reserved(QPainter& painter, const Grid& grid, double side) const;
    void _draw_building(QPainter& painter, const QString& kind, QRect cells, double opacity, std::optional<QColor> tint,
                        const QString& caption, double side) const;
    void _draw_caption(QPainter& painter, QRectF footprint, const QString& caption, double opacity, double side) const;

    QString _selected;
    QPoint _ghost;
    bool _placing = false;
    QRect _map_rect;
    QPointF _anchor;
    bool _dragging = false;
    QString _message;
    bool _message_ok = false;
    // A message was handed in while the placement ran.
    bool _message_handed = false;
    bool _closing = false;
    bool _built = false;
    bool _filtering = false;
    QPixmap _map_picture;
    bool _map_dirty = true;

    QLabel* _title = nullptr;
    QFrame* _bar = nullptr;
    QLabel* _hint = nullptr;
    QWidget* _strip = nullptr;
    QPushButton* _clear = nullptr;
    QPushButton* _confirm = nullptr;
    QPushButton* _exit = nullptr;
};
