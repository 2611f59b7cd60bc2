#pragma once

#include "ui/pages/game_menu_page.h"

// Stands for a menu page whose screen is not built yet: the page's caption and a line that
// it is not open, so every bottom tab and page opener of the play screen already works.
class placeholder_menu_page : public GameMenuPage {
    Q_OBJECT
public:
    // The caption of a page id (the cultivation pages' own, else a short name).
    static QString caption_of(const QString& page_id);

    explicit placeholder_menu_page(const QString& page_id, QWidget* parent = nullptr);

    const QString& page_id() const { return _page_id; }

private:
    QString _page_id;
};
