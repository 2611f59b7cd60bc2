#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class GameOutlinedLabel;
class QLabel;
class QPushButton;

// The own character's running effects as a row of up to six small buttons: icon, time left
// and stack count. With more effects the sixth slot counts the rest. The slots are made once;
// an update only shows, hides and relabels them, so it is cheap enough for every world frame.
//
// Use: the play screen calls update_buffs(own entity's `buffs`, server tick) on each frame and
// opens the combat status dialog on buff_selected with selected_id(index) marked.
class combat_buff_strip : public QWidget {
    Q_OBJECT
public:
    static constexpr int LIMIT = 6;
    // Six slots at scale 1 make the 212 x 32 strip the portrait battle view places.
    static constexpr int SLOT_SIDE = 32;
    static constexpr int SLOT_GAP = 4;

    explicit combat_buff_strip(QWidget* parent = nullptr);

    void update_buffs(const QJsonArray& entries, qint64 server_tick);
    // Draws and lays the strip out at that size (the landscape HUD shows it larger); input
    // follows, since the slots themselves are resized.
    void set_scale(double scale);
    double scale() const { return _scale; }
    // The id of the entry at that place of the last update; empty outside the list.
    QString selected_id(int index) const;

    // Seconds left of an entry at that tick, never below 0.
    static double time_left(const QJsonObject& entry, qint64 server_tick);
    // "" at 0 s, "%ds" below a minute, "%dm" from a minute on; both rounded up.
    static QString timer_text(double seconds);
    // The drawn icon's shape for an effect id: the first shape whose words occur in it.
    static QString fallback_shape(const QString& id);
    // The drawn icon of a shape, rendered once per strip; null when it cannot be drawn.
    QPixmap fallback_icon(const QString& shape);
    int drawn_shapes() const { return int(_drawn.size()); }

    QPushButton* slot_button(int index) const { return _slots.at(index).button; }
    QString slot_timer(int index) const;
    QString slot_stacks(int index) const;
    QString slot_caption(int index) const;
    bool slot_has_icon(int index) const;

Q_SIGNALS:
    // The slot's index, or -1 for the overflow slot.
    void buff_selected(int index);

private:
    struct slot_widgets {
        QPushButton* button = nullptr;
        QLabel* icon = nullptr;
        GameOutlinedLabel* timer = nullptr;
        GameOutlinedLabel* stacks = nullptr;
        GameOutlinedLabel* caption = nullptr;
        QString icon_id;  // whose picture the icon shows
    };

    slot_widgets _make_slot(int index);
    void _place_slots();
    void _place_slot(int index);
    void _show_overflow(slot_widgets& slot, int rest);
    void _show_entry(slot_widgets& slot, const QJsonObject& entry, qint64 server_tick);
    QPixmap _icon_for(const QString& id);

    QList<slot_widgets> _slots;
    QStringList _ids;
    QHash<QString, QPixmap> _drawn;
    // The picture shown for each effect id, art or drawn: without art the library would
    // fail to open a file for every shown slot on every world frame.
    QHash<QString, QPixmap> _icons;
    double _scale = 1.0;
};
