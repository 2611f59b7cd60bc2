#pragma once

#include "features/cultivation/alchemy_bag_list.h"

#include <QFrame>
#include <QList>
#include <memory>
#include <vector>

class GameMenuItemSlot;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The herb bag (药囊): a search field, the tabs 丹方 and 灵草 and a grid of item slots that fits
// its columns to the width. Cells are pooled and reused, never freed; the grid is filled again
// only when the panel hands it a new list.
class alchemy_herb_bag : public QFrame {
    Q_OBJECT
public:
    static constexpr int BAG_SIDE = 84;
    static constexpr int BAG_GAP = 6;
    static constexpr double DIM_ALPHA = 0.45;

    explicit alchemy_herb_bag(QWidget* parent = nullptr);
    ~alchemy_herb_bag() override;

    QString search_text() const;
    void set_filter(int filter);
    void show_cells(const QList<alchemy_bag_list::Cell>& cells, const QString& empty_text);
    // Shows the list unless its signature equals the one shown last.
    void show_list(const alchemy_bag_list& list);
    const QList<alchemy_bag_list::Cell>& cells() const { return _contents; }
    int columns() const { return _columns; }
    int side() const { return _side; }
    int shown_cells() const { return static_cast<int>(_shown); }
    QWidget* cell(int index) const;
    bool cell_dimmed(int index) const;
    QString cell_lock(int index) const;
    bool cell_highlighted(int index) const;
    QLineEdit* search_field() const { return _search; }
    // Fits the grid to a scroll area of that width (the bag does it on every resize).
    void fit(int width);

Q_SIGNALS:
    void search_changed();
    void tab_pressed(int filter);
    void cell_pressed(int index);
    void recipe_opened(const QString& recipe_id);
    void herb_opened(const QJsonObject& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PooledCell;
    PooledCell& _cell_at(int index);
    void _press(int index);
    void _fill(PooledCell& cell, const alchemy_bag_list::Cell& content);
    void _relayout();

    QLineEdit* _search = nullptr;
    QList<QPushButton*> _tabs;
    QScrollArea* _scroll = nullptr;
    QWidget* _grid_host = nullptr;
    QGridLayout* _grid = nullptr;
    QLabel* _empty = nullptr;
    std::vector<std::unique_ptr<PooledCell>> _cells;
    qsizetype _shown = 0;
    QList<alchemy_bag_list::Cell> _contents;
    QJsonArray _signature;
    bool _drawn = false;
    int _columns = 5;
    int _side = BAG_SIDE;
};
