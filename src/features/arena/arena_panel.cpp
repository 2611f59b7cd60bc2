/*
 * Builds the contents of a panel at its first show instead of in the constructor, so that the host
 * has time to set the state, and offers the button maker the panels share.
 */
#include "features/arena/arena_panel.h"

#include "ui/pages/game_menu_page.h"
#include "ui/text/widget_font.h"

#include <QLayout>
#include <QPushButton>

arena_panel::arena_panel(QWidget* parent) : QWidget(parent) {}

QPushButton* arena_panel::button(const QString& caption, QWidget* host, int height, int font_size)
{
    auto* made = new QPushButton(caption, host);
    made->setMinimumHeight(height);
    made->setFocusPolicy(Qt::NoFocus);
    made->setStyleSheet(GameMenuPage::button_style());
    set_pixel_size(made, font_size);
    if (host != nullptr && host->layout() != nullptr) {
        host->layout()->addWidget(made);
    }
    return made;
}

void arena_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!_built) {
        // Set before the build, so a show event arriving while _build runs cannot start a second
        // one; later shows skip it too.
        _built = true;
        _build();
    }
}
