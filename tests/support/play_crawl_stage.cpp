/*
 * Names the place the play screen is at, decides which places and controls belong to the share,
 * and brings the screen back to the start of a walk. The name is built from what is visible by
 * current_place() and taken apart again by page_of() and explores(), so the order and the prefixes
 * of its parts must agree between them. Other screens are named by their class alone, without a
 * separator.
 */
#include "support/play_crawl_stage.h"

#include "hud/exploration/exploration_sheet.h"
#include "main_game/hud/exploration_side_sheet.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "support/crawl_tree.h"
#include "support/play_through.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/fullscreen_page_host.h"
#include "ui/screens/game_main_window.h"
#include "ui/touch/window_mapping.h"
#include "world/atlas/map_atlas_panel.h"

#include <QLabel>
#include <QRegularExpression>
#include <utility>

namespace {

constexpr const char* SEPARATOR = " > ";

// A sheet that exists but is hidden counts as none, so it neither names a place nor claims
// controls.
exploration_sheet* sheet_of(main_game_screen* screen)
{
    auto* side = dynamic_cast<exploration_side_sheet*>(screen->side_sheet());
    return side && side->isVisible() ? side->sheet() : nullptr;
}

fullscreen_page_host* host_of(main_game_screen* screen)
{
    fullscreen_page_host* host = screen->navigation() ? screen->navigation()->fullscreen() : nullptr;
    return host && host->isVisible() ? host : nullptr;
}

// A page made by the play screen is named after its id ("sect_page"); one that names itself
// for its own style sheet is named after its class ("SectPage").
QString page_id(const QWidget* page)
{
    const QString name = page ? page->objectName() : QString();
    if (name.endsWith(QLatin1String("_page"))) {
        return name.chopped(5);
    }
    if (name.endsWith(QLatin1String("Page"))) {
        // Matches the empty spot between a lower and an upper case letter, so splitting loses no
        // letter: "ItemShopPage" is cut to "ItemShop", split into "Item" and "Shop" and joined as
        // "item_shop".
        static const QRegularExpression WORD_START(QStringLiteral("(?<=[a-z])(?=[A-Z])"));
        return name.chopped(4).split(WORD_START).join(QLatin1Char('_')).toLower();
    }
    return name;
}

}  // namespace

PlayCrawlStage::PlayCrawlStage(PlayThrough& play, Share share) : _play(play), _share(std::move(share)) {}

QString PlayCrawlStage::current_place()
{
    QWidget* current = PlayThrough::window()->current_screen();
    main_game_screen* screen = PlayThrough::screen();
    if (screen == nullptr) {
        return QString::fromLatin1(current ? current->metaObject()->className() : "no screen");
    }
    QStringList parts{screen->landscape() ? QStringLiteral("landscape") : QStringLiteral("portrait"),
                      screen->active_page()};
    if (fullscreen_page_host* host = host_of(screen)) {
        parts << QStringLiteral("full ") + host->page_id();
    }
    if (exploration_sheet* sheet = sheet_of(screen)) {
        const GameMenuPage* page = nullptr;
        for (QWidget* widget : crawl_tree::shown(sheet)) {
            // Keeps the first menu page found; later ones do not replace it.
            page = page ? page : qobject_cast<const GameMenuPage*>(widget);
        }
        // A sheet of kind "page" is named after the page inside it, so that different pages in the
        // same sheet are different places. Without such a page the kind itself is used.
        parts << QStringLiteral("sheet ") +
                     (sheet->kind() == QLatin1String("page") && page ? page_id(page) : sheet->kind());
    }
    parts << crawl_tree::open_layers(PlayThrough::window()->view());
    return parts.join(QLatin1String(SEPARATOR));
}

QString PlayCrawlStage::page_of(const QString& place)
{
    const QStringList parts = place.split(QLatin1String(SEPARATOR));
    QString page = parts.value(1);
    // A later part overrides an earlier one: "landscape > world > full sect" gives "sect", and a
    // sheet after it would win over the host. The chat sheet does not count, so "landscape > world
    // > sheet chat" stays "world". A name with a single part gives an empty page.
    for (const QString& part : parts) {
        if (part.startsWith(QLatin1String("full "))) {
            page = part.mid(5);
        } else if (part.startsWith(QLatin1String("sheet ")) && part != QLatin1String("sheet chat")) {
            page = part.mid(6);
        }
    }
    return page;
}

bool PlayCrawlStage::explores(const QString& place) const
{
    const QString orientation = _share.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    // The separator is part of the test, so the name of another screen, which has none, is turned
    // down here.
    if (!place.startsWith(orientation + QLatin1String(SEPARATOR)) || !_share.pages.contains(page_of(place))) {
        return false;
    }
    const QStringList parts = place.split(QLatin1String(SEPARATOR));
    // Parts are compared whole: all of within must be there and none of without.
    for (const QString& part : _share.within) {
        if (!parts.contains(part)) {
            return false;
        }
    }
    for (const QString& part : _share.without) {
        if (parts.contains(part)) {
            return false;
        }
    }
    return true;
}

bool PlayCrawlStage::takes(const QWidget* control) const
{
    main_game_screen* screen = PlayThrough::screen();
    if (screen == nullptr) {
        return false;
    }
    // Missing or hidden holders are null here and are skipped below.
    const QWidget* pages[] = {PlayThrough::find("PageHost"), sheet_of(screen), host_of(screen)};
    bool in_page = false;
    for (const QWidget* page : pages) {
        in_page = in_page || (page && window_mapping::is_inside(control, page));
    }
    // The HUD share takes what lies outside the page holders, dialogs included. A page share takes
    // what lies inside them, and also controls on an open layer, which need not be inside a page.
    return _hud() ? !in_page : in_page || crawl_tree::layer_of(control) != nullptr;
}

// Needs the play screen to be current, because screen is used without a check; reset() enters it
// first.
void PlayCrawlStage::_close_everything()
{
    main_game_screen* screen = PlayThrough::screen();
    for (QWidget* widget : crawl_tree::shown(PlayThrough::window()->view())) {
        if (auto* dialog = qobject_cast<GameNoticeDialog*>(widget)) {
            dialog->close_notice();
        }
    }
    // Lets the closing of the dialogs take effect before the sheet, the full-screen host and the
    // map are looked at.
    _play.step(2);
    if (sheet_of(screen)) {
        screen->close_side_sheet();
    }
    if (host_of(screen)) {
        screen->navigation()->close_fullscreen();
    }
    if (screen->navigation()->atlas() && screen->navigation()->atlas()->isVisible()) {
        screen->navigation()->close_map();
    }
    _play.step(2);
}

// Back at the world page of the share's orientation, then the share's own way in.
bool PlayCrawlStage::reset()
{
    if (PlayThrough::screen() == nullptr) {
        if (!_play.enter()) {
            return false;
        }
        if (_share.entered) {
            _share.entered(_play);
        }
    }
    _close_everything();
    main_game_screen* screen = PlayThrough::screen();
    // The world first: its battle view holds the button that turns to landscape.
    screen->open_page(QStringLiteral("world"));
    _play.step(2);
    // Turns only when the orientation differs, and gives up the reset when the turn does not
    // complete.
    if (screen->landscape() != _share.landscape &&
        !(_share.landscape ? _play.enter_landscape() : _play.leave_landscape())) {
        return false;
    }
    // An index past the list means there is no way in to take, and the world page is the start.
    return _way_in >= _share.ways_in.size() || _share.ways_in[_way_in](_play);
}
