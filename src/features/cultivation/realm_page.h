#pragma once

#include "features/cultivation/cultivation_page.h"

class realm_panel;

// The menu page `realm`: an optional back header (back to `character` unless the host says
// otherwise) over the realm panel. The panel follows
// the player model by itself, so the page names no snapshot sections of its own.
class realm_page : public cultivation_page {
    Q_OBJECT
public:
    explicit realm_page(QWidget* parent = nullptr);

    realm_panel* panel() const;

protected:
    cultivation_panel* _make_panel() override;
    void _wire_panel() override;
};
