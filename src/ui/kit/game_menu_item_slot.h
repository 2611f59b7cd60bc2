#pragma once

#include <QColor>
#include <QJsonObject>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class GameOutlinedLabel;
class GamePictureView;
class QPainter;
class equipment_upgrade_hint;

// The square slot of every item grid: a toggle button framed in the colour of the item's
// quality rank, with the item's picture, its stack count, a padlock for bound items, a drawn
// lock for items the player locked, a small mark, a caption for empty slots, an optional
// upgrade arrow and a tooltip. Being checked is being selected. Callers add it to their grid,
// set the minimum side and whether counts show, then call apply_item.
class GameMenuItemSlot : public QPushButton {
    Q_OBJECT
public:
    static constexpr int DEFAULT_MINIMUM_SIDE = 96;
    static constexpr int MIN_DRAWN_SIDE = 20;

    enum class State { normal, hover, pressed, hover_pressed, disabled };
    struct FrameStyle {
        QColor background;
        QColor border;
        int border_width = 1;
    };

    explicit GameMenuItemSlot(QWidget* parent = nullptr);

    // Shows the record (see the item record fields); an empty record is an empty slot, which
    // is disabled unless it has a caption. `icon` is a picture that wins over every other.
    void apply_item(const QJsonObject& record, const QString& empty_caption = {}, const QPixmap& icon = {});
    void set_upgrade_hint(bool enabled);

    const QString& item_id() const { return _item_id; }
    int minimum_side() const { return _minimum_side; }
    void set_minimum_side(int side) { _minimum_side = side; }
    bool show_stack_count() const { return _show_stack_count; }
    void set_show_stack_count(bool shown) { _show_stack_count = shown; }
    int rank() const { return _rank; }
    bool locked() const { return _locked; }
    // The tooltip as plain text (the widget's tooltip is its escaped form).
    const QString& tooltip_text() const { return _tooltip_text; }

    // A small text at the top left; cleared by every apply_item, free for callers to write.
    GameOutlinedLabel* mark() const { return _mark; }
    GameOutlinedLabel* count_label() const { return _count; }
    GameOutlinedLabel* caption_label() const { return _caption; }
    GamePictureView* picture_view() const { return _picture; }
    GamePictureView* padlock_view() const { return _padlock; }
    equipment_upgrade_hint* upgrade_hint() const { return _hint; }

    // Frame colour of a rank: 0 for an empty slot, 1 to 5 the quality colours.
    static QColor rarity(int rank);
    static FrameStyle frame_style(int rank, State state);
    State state() const;

    // A slot wants its minimum side and grows with its grid cell both ways.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build();
    void _show_tooltip(const QJsonObject& record, bool empty, const QString& empty_caption);
    void _fit();
    void _draw_frame(QPainter& painter) const;
    void _draw_lock(QPainter& painter) const;

    QString _item_id;
    int _minimum_side = DEFAULT_MINIMUM_SIDE;
    bool _show_stack_count = true;
    int _rank = 0;
    bool _locked = false;
    QString _tooltip_text;
    GameOutlinedLabel* _mark = nullptr;
    GameOutlinedLabel* _count = nullptr;
    GameOutlinedLabel* _caption = nullptr;
    GamePictureView* _picture = nullptr;
    GamePictureView* _padlock = nullptr;
    equipment_upgrade_hint* _hint = nullptr;
};
