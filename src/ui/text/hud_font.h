#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

// The one bold Chinese font of the HUD and of emphasis text. The family list is an order of
// preference; the platform's font lookup takes the first one the device has.
class hud_font {
public:
    static constexpr int WEIGHT = 700;
    static const QStringList& families();

    // The HUD font, made on the first call and shared for the whole run.
    static QFont bold();
    // Sets the HUD font on the control, keeping the control's own point or pixel size.
    static void apply(QWidget* control);

    hud_font() = delete;
};
