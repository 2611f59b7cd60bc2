#pragma once

#include "features/guide/guide_look.h"
#include "features/guide/guide_preferences.h"
#include "ui/parts/guide_scene.h"
#include "ui/parts/tutorial_guide_hook.h"

#include <QPointer>
#include <memory>

class GameNoticeDialog;
class guide_overlay;

// The tutorial guide: while the game snapshot's `tutorial_protected` holds and the player has
// not skipped it, it looks every 0.12 s and after every game snapshot change at the current
// main quest, the screen's state and the controls on screen, and points the spotlight at the
// one control to use next. It never decides progress: the server's quest list does. It keeps
// the per-character preferences (skipped, hints given), gives the one-time hints, answers the
// interaction lock and runs the skip dialog, during which every other first-pass input reader
// of the screen is switched off (and given back on every way out).
class guide_director : public tutorial_guide_hook {
    Q_OBJECT
public:
    static constexpr double LOOK_SECONDS = 0.12;
    // The spotlight points into the modal dialog, so it stands just above it; the skip
    // dialog stands above the spotlight.
    static constexpr int SPOTLIGHT_LAYER = 510;
    static constexpr int SKIP_DIALOG_LAYER = 515;
    static constexpr int SKIP_DIALOG_WIDTH = 540;
    static constexpr int SKIP_BUTTON_HEIGHT = 56;
    static constexpr const char* SKIP_TITLE = "跳过引导";
    static constexpr const char* SKIP_QUESTION = "是否跳过新手引导剧情与操作教学？";
    static constexpr const char* SKIP_NOTE =
        "跳过后可自由操作，主线任务及已有进度会保留。不会自动选择职业或领取奖励；以后可在任务详情中恢复引导。";
    static constexpr const char* CONTINUE_TEXT = "继续引导";
    static constexpr const char* CONFIRM_TEXT = "确认跳过";

    using tutorial_guide_hook::tutorial_guide_hook;
    ~guide_director() override;

    void configure(std::unique_ptr<guide_scene> scene, std::shared_ptr<GamePlayerState> state) override;
    // The same over any scene; `preferences_path` empty: the user data folder's file.
    void configure_scene(std::unique_ptr<guide_scene> scene, std::shared_ptr<GamePlayerState> state,
                         const QString& preferences_path = {});

    QJsonObject current() const override;
    void resume() override;
    void pause();
    void explain(const QString& feature) override;
    bool interaction_locked() const override;

    bool paused() const { return _paused; }
    const QString& quest_id() const { return _quest_id; }
    guide_overlay* overlay() const;
    GameNoticeDialog* skip_dialog() const { return _skip_dialog; }
    const guide_pointing& pointing() const { return _pointing; }

private:
    // The current quest and the golden ring, then a look.
    void refresh();
    void look();
    void _on_frame(double seconds);
    void _on_skip();
    void _open_skip_dialog();
    void _close_skip_dialog();
    void _resume_input();

    std::unique_ptr<guide_scene> _scene;
    std::shared_ptr<GamePlayerState> _state;
    guide_preferences _preferences;
    QPointer<guide_overlay> _overlay;
    QPointer<GameNoticeDialog> _skip_dialog;
    int _suspension = 0;  // the token of the input switched off for the skip dialog, 0 when none
    bool _paused = false;
    double _since_look = 0.0;
    QString _quest_id;
    guide_pointing _pointing;
};
