#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

class GameMenuItemSlot;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// An item grid of the GM panel: a search input, optional category chips, a grid of the first
// 42 matches and a hint. A grid with matches always has a chosen entry, so the panel can send
// what the hint shows.
class gm_item_picker : public QWidget {
    Q_OBJECT
public:
    static constexpr int COLUMNS = 7;
    static constexpr int SHOWN_LIMIT = 42;
    static constexpr int SLOT_SIDE = 60;
    static constexpr int TEXT_SIZE = 18;

    gm_item_picker(bool category_chips, bool show_counts, const QString& empty_text, QWidget* parent = nullptr);

    // The entries to choose from; an empty list shows the empty text.
    void set_source(const QJsonArray& items, const QString& empty_text);
    const QJsonObject& chosen() const { return _chosen; }
    QString chosen_id() const;
    QList<QJsonObject> matches() const { return _matches; }
    QLineEdit* search() const { return _search; }
    QLabel* hint() const { return _hint; }
    QList<QPushButton*> chips() const { return _chips; }
    QList<GameMenuItemSlot*> slots_shown() const;

Q_SIGNALS:
    // The search, a chip or a slot changed what is chosen or offered.
    void picked();

private:
    void _choose_chip(int chip);
    void _refresh();
    void _rebuild_grid();
    void _press_slot(GameMenuItemSlot* slot);
    void _update_hint();
    bool _passes(const QJsonObject& item) const;
    QString _description(const QJsonObject& item) const;

    bool _show_counts = false;
    QString _empty_text;
    QJsonArray _source;
    QList<QJsonObject> _matches;
    QJsonObject _chosen;
    int _chip = 0;
    QLineEdit* _search = nullptr;
    QList<QPushButton*> _chips;
    QWidget* _grid = nullptr;
    QGridLayout* _grid_layout = nullptr;
    QLabel* _hint = nullptr;
};
