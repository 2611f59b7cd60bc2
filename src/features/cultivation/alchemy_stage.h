#pragma once

#include "features/cultivation/alchemy_stage_geometry.h"

#include <QList>
#include <QWidget>
#include <optional>

class GamePictureView;
class alchemy_card;

// The furnace stage: the altar, the flame and the furnace, with the five herb cards, the
// product card and the furnace card around and on the furnace. It lays itself out from the
// stage geometry whenever its size changes, and clips what rises past its edges.
class alchemy_stage : public QWidget {
    Q_OBJECT
public:
    static constexpr int SLOT_COUNT = 5;
    static constexpr int PRODUCT_CARD = 5;
    static constexpr int FURNACE_CARD = 6;
    static constexpr int MINIMUM_SIDE = 40;

    explicit alchemy_stage(QWidget* parent = nullptr);

    alchemy_card* card(int index) const;
    GamePictureView* flame() const { return _flame; }
    GamePictureView* furnace() const { return _furnace; }
    GamePictureView* pill() const { return _pill; }
    // The last geometry laid out; none before the first layout.
    const std::optional<alchemy_stage_geometry>& geometry() const { return _geometry; }
    // Lays out now; leave_herb_cards keeps the herb cards where an animation put them.
    void layout_stage(bool leave_herb_cards = false);
    // While set, layouts leave the herb cards where an animation puts them.
    void set_hold_herb_cards(bool hold) { _hold_herb_cards = hold; }

Q_SIGNALS:
    void card_pressed(int index);
    void laid_out();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GamePictureView* _add_picture(const QString& name);

    GamePictureView* _altar = nullptr;
    GamePictureView* _flame = nullptr;
    GamePictureView* _furnace = nullptr;
    GamePictureView* _pill = nullptr;
    QList<alchemy_card*> _cards;
    std::optional<alchemy_stage_geometry> _geometry;
    bool _hold_herb_cards = false;
};
