#pragma once

#include "ui/kit/floating_layer.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class GamePictureView;

// The popup "我的丹炉" over the whole alchemy panel: one row per furnace with its picture,
// name, bonuses and a button to put it on. It takes every press, so nothing beneath reacts; a
// release on the dark backdrop closes it. Rows are made again only when their number changes.
class alchemy_furnace_list : public QWidget, public floating_layer {
    Q_OBJECT
public:
    struct Row {
        QString id;
        QPixmap picture;
        double opacity = 1.0;
        QString name;
        QColor name_colour;
        QString bonus;
        QString description;
        QString action;
        bool enabled = false;
    };

    explicit alchemy_furnace_list(QWidget* panel);

    void set_rows(const QList<Row>& rows, const QString& note);
    // One row per furnace record; while a run lives no furnace can be put on.
    void show_furnaces(const QList<QJsonObject>& furnaces, bool live);
    // Sizes the card for the panel and fits the list's height.
    void fit();
    int card_width() const;
    int list_height() const;
    int row_count() const { return static_cast<int>(_rows.size()); }
    QPushButton* row_button(int index) const;
    QString row_text(int index) const;
    QString note() const;

Q_SIGNALS:
    void close_requested();
    void select_requested(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct RowWidgets {
        QWidget* frame = nullptr;
        GamePictureView* picture = nullptr;
        QLabel* name = nullptr;
        QLabel* bonus = nullptr;
        QLabel* description = nullptr;
        QPushButton* action = nullptr;
        QString id;
    };
    RowWidgets _make_row();

    QWidget* _card = nullptr;
    QLabel* _note = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _list_layout = nullptr;
    QList<RowWidgets> _rows;
};
