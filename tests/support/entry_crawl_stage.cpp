/*
 * Tells the crawler where the application stands and brings it back to one screen's start. A place
 * is a string that begins with the screen's path, and that prefix is how explores recognises the
 * stage's own places.
 */
#include "support/entry_crawl_stage.h"

#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "support/crawl_tree.h"
#include "support/play_through.h"
#include "ui/art/game_character_prism.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/screen_registry.h"

#include <utility>

// Keeps a reference to the PlayThrough, which has to outlive the stage.
EntryCrawlStage::EntryCrawlStage(PlayThrough& play, QString screen_path, std::function<bool(PlayThrough&)> back,
                                 QStringList leaving)
    : _play(play), _screen(std::move(screen_path)), _back(std::move(back)), _leaving(std::move(leaving))
{
}

QString EntryCrawlStage::current_path()
{
    return ScreenRegistry::path_of(PlayThrough::window()->current_screen());
}

QString EntryCrawlStage::place() const
{
    // With a dialog titled 公告 open the place reads "<path> > 公告"; with nothing open it is the path
    // alone.
    return (QStringList{current_path()} + crawl_tree::open_layers(PlayThrough::window()->view())).join(" > ");
}

bool EntryCrawlStage::reset()
{
    // The way back is walked only when the screen was left; a stage without one fails here
    // instead.
    if (current_path() != _screen && !(_back && _back(_play))) {
        return false;
    }
    // A screen the loading overlay brought in is the player's once the overlay has gone.
    _play.run_until([] { return !GameApp::scene_loading()->busy(); });
    for (QWidget* widget : crawl_tree::shown(PlayThrough::window()->view())) {
        if (auto* dialog = qobject_cast<GameNoticeDialog*>(widget)) {
            dialog->close_notice();
        }
    }
    _play.step(4);
    // Checked again, since the steps above let the application run on and the screen may have
    // changed.
    return current_path() == _screen;
}

bool EntryCrawlStage::explores(const QString& place) const
{
    // A prefix test, so the screen counts with any dialogs over it.
    return place.startsWith(_screen);
}

bool EntryCrawlStage::takes(const QWidget* control) const
{
    Q_UNUSED(control);
    return true;
}

// The creation screen's figure: a press on a half chooses that body.
bool EntryCrawlStage::also_pressable(const QWidget* control) const
{
    return qobject_cast<const GameCharacterPrism*>(control) != nullptr;
}

bool EntryCrawlStage::leaves(const QWidget* control) const
{
    return _leaving.contains(control->objectName());
}
