#pragma once

#include <QPixmap>
#include <QString>

// The furnace stage's pictures (altar, flame, furnace, pill) from `assets/ui/alchemy/`, and
// the furnace card's icon. A picture that is missing is drawn in code instead, once per run.
class alchemy_stage_art {
public:
    static constexpr const char* FOLDER = "assets/ui/alchemy/";
    static constexpr const char* FURNACE_ICON = "assets/icons/items/alchemy_furnace.png";

    // "altar.png", "flame.png", "furnace.png" or "pill.png".
    static QPixmap picture(const QString& name);
    static QPixmap furnace_icon();

    alchemy_stage_art() = delete;

private:
    static QPixmap _drawn(const QString& name);
};
