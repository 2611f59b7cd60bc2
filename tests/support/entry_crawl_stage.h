#pragma once

#include "support/crawl_stage.h"

#include <QString>
#include <QStringList>
#include <functional>

class PlayThrough;

// One entry screen (login, server selection, character creation) as the crawl walks it in the
// application's window. A place is the screen's path and the dialogs open over it; the start is
// the screen with its dialogs closed, reached again by `back` when a press left it (a fresh
// sign-in, a new account). The controls that leave into the game are pressed after all others.
class EntryCrawlStage : public CrawlStage {
public:
    EntryCrawlStage(PlayThrough& play, QString screen_path, std::function<bool(PlayThrough&)> back,
                    QStringList leaving = {});

    QString place() const override;
    bool reset() override;
    bool explores(const QString& place) const override;
    bool takes(const QWidget* control) const override;
    bool also_pressable(const QWidget* control) const override;
    bool leaves(const QWidget* control) const override;

    static QString current_path();

private:
    PlayThrough& _play;
    QString _screen;
    std::function<bool(PlayThrough&)> _back;
    QStringList _leaving;
};
