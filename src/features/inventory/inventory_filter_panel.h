#pragma once

#include "features/inventory/inventory_filters.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>

class GameMenuPage;
class QComboBox;
class QLabel;
class QPushButton;

// The bag's filter panel (FilterPanel): the seven filter lists (Filter_<key>) in a grid of
// three columns, a summary line and the button "重置筛选" (ResetFilters). It only holds
// the choices: the page reads them, counts the matches and writes the summary.
class inventory_filter_panel : public QFrame {
    Q_OBJECT
public:
    static constexpr int COLUMNS = 3;
    static constexpr int LIST_HEIGHT = 56;
    static constexpr int LIST_FONT_SIZE = 20;

    // The page lends its builders (fonts, button style).
    explicit inventory_filter_panel(GameMenuPage* page, QWidget* parent = nullptr);

    // The look of the bag's option lists, also given to the page's sort list.
    static void dress_list(QComboBox* list);

    QComboBox* list(const QString& key) const { return _lists.value(key); }
    QPushButton* reset_button() const { return _reset; }
    QLabel* summary() const { return _summary; }

    // The selected row of every list, the offered realm stages, and the profession given.
    inventory_filters::Selection selection(const QString& profession) const;
    int active_count() const;
    const QList<qint64>& realm_values() const { return _realm_values; }

    // Brings the realm rows in step with the offered stages; the selected stage stays chosen
    // while it is offered, else the first row is. Raises nothing.
    void sync_realms(const QList<qint64>& stages);
    // Every list back to its first row, raising nothing.
    void clear();
    void show_summary(int active, int matches);

Q_SIGNALS:
    // The player chose another row of a list.
    void changed();
    void reset_requested();

private:
    QComboBox* _make_list(const QString& key);

    QMap<QString, QComboBox*> _lists;
    QList<qint64> _realm_values;
    QLabel* _summary = nullptr;
    QPushButton* _reset = nullptr;
};
