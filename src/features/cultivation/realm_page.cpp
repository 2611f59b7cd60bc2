/*
 * Hosts a realm panel as a menu page and turns the panel's alchemy request into a page change.
 */
#include "features/cultivation/realm_page.h"

#include "features/cultivation/realm_panel.h"

realm_page::realm_page(QWidget* parent)
    : cultivation_page(QStringLiteral("RealmPage"), QStringLiteral("境界修炼"), QStringLiteral("character"), parent)
{
}

realm_panel* realm_page::panel() const
{
    // The cast is unchecked and relies on _make_panel building a realm_panel.
    return static_cast<realm_panel*>(_panel_widget());
}

cultivation_panel* realm_page::_make_panel()
{
    auto* made = new realm_panel(this);
    made->setObjectName("RealmPanel");
    return made;
}

void realm_page::_wire_panel()
{
    connect(panel(), &realm_panel::alchemy_requested, this, [this] { _request_page(QStringLiteral("alchemy")); });
}
