#pragma once

#include "ui/parts/damage_meter_shell.h"
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QStringList>

#include <QWidget>
#include <array>
#include <memory>

class GamePlayerState;
class GameSettings;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class elided_label;

// The damage meter under the party cards: the five leading players of the rows the server
// pushes, by damage dealt, healing done or gains credited. The server counts everything; the
// meter subscribes through the `show_dps` setting, sorts and formats. It keeps no data of its
// own: every refresh redraws from the player model and the settings store.
//
// Set `state` (and `settings`, by default the application's store) before it is shown. The
// play screen places it under the party cards with a margin of 10 left and right.
class dps_panel : public damage_meter_shell {
    Q_OBJECT
public:
    static const QStringList MODES;
    static const QHash<QString, QString> TITLES;
    static const QHash<QString, QStringList> HEADERS;
    static const QHash<QString, QString> WAITING;
    static const QStringList GAIN_TITLES;
    static constexpr const char* COUNTING = "统计中…";
    static constexpr int LINES = 5;
    static constexpr int TABLE_HEIGHT = 170;

    explicit dps_panel(QWidget* parent = nullptr);

    std::shared_ptr<GamePlayerState> state;
    void set_state(std::shared_ptr<GamePlayerState> value) override { state = std::move(value); }
    GameSettings* settings = nullptr;

    QString current_mode() const;
    // The rows to show in that mode, largest first; none while the server counts another mode.
    QList<QJsonObject> rows_for(const QString& mode) const;
    // [total, rate] of a row in damage or heal mode.
    static std::array<double, 2> row_values(const QJsonObject& row, const QString& mode);
    // The four gains (key "gains") or hourly gains (key "rates") of a row.
    static std::array<double, 4> gain_values(const QJsonObject& row, const QString& key);
    // "1.2万" from ten thousand on, else whole numbers.
    static QString number_text(double value);
    static QString rates_text(const std::array<double, 4>& rates);

    // What line (0 to 4) shows: hidden lines give an empty list.
    QStringList line_cells(int line) const;
    QString line_tooltip(int line) const;
    QString summary_text() const;
    QPushButton* clear_button() const { return _clear; }
    QCheckBox* switch_box() const { return _switch; }
    QPushButton* mode_button(const QString& mode) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct line_cells_t {
        QWidget* row = nullptr;
        elided_label* name = nullptr;
        elided_label* total = nullptr;
        elided_label* rate = nullptr;
        std::array<elided_label*, 4> gains{};
    };

    GameSettings* _settings() const;
    bool _on() const;
    void _build();
    QWidget* _build_toolbar();
    QWidget* _build_modes();
    QWidget* _build_table();
    line_cells_t _make_line(QWidget* parent, bool header);
    void _refresh();
    void _show_headers(const QString& mode);
    void _fill_empty(line_cells_t& line, const QString& mode);
    void _fill_row(line_cells_t& line, int place, const QJsonObject& row, const QString& mode);

    bool _built = false;
    QCheckBox* _switch = nullptr;
    QPushButton* _clear = nullptr;
    QWidget* _modes = nullptr;
    QButtonGroup* _mode_group = nullptr;
    QWidget* _table = nullptr;
    line_cells_t _header;
    std::array<line_cells_t, LINES> _lines;
    elided_label* _summary = nullptr;
    QMetaObject::Connection _rows_connection;
};
