#pragma once

#include "support/crawl_stage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PlayThrough;

// The play screen as the crawl walks it, in one orientation, one share of it per program: the
// HUD (every control outside the pages: the header, the battle view's and the landscape HUD's
// controls, the panels and the bottom tabs, and the dialogs they open) or a group of pages
// (the controls inside the page host, the landscape side sheet and full-screen host, and the
// dialogs they open).
//
// A place is named by the orientation, the page shown, the landscape host or sheet open and
// every dialog and layer open over them. The start is the world page in the share's
// orientation, then the share's own first presses (one of its `ways_in`). A screen left (logout, the server
// list) is entered again as a fresh play screen.
class PlayCrawlStage : public CrawlStage {
public:
    struct Share {
        bool landscape = false;
        // Pages whose places this share walks; "world" for the HUD share.
        QStringList pages;
        // From the world page of the orientation to a first place of the share, true when there;
        // the share is walked from each in turn (none: from the world page).
        QList<std::function<bool(PlayThrough&)>> ways_in;
        // Parts a place of this share has (a dialog it stays in) and parts it never has (a
        // dialog another share walks).
        QStringList within;
        QStringList without;
        // After every entry into the play screen (the first and each after leaving it).
        std::function<void(PlayThrough&)> entered;
    };

    PlayCrawlStage(PlayThrough& play, Share share);

    QString place() const override { return current_place(); }
    // The place of the play screen shown now.
    static QString current_place();
    bool reset() override;
    bool explores(const QString& place) const override;
    bool takes(const QWidget* control) const override;

    // The way in the next walks start by.
    void use_way_in(qsizetype index) { _way_in = index; }

    // The part of a place that names its page (the portrait page, the sheet's or host's page).
    static QString page_of(const QString& place);

private:
    bool _hud() const { return _share.pages == QStringList{QStringLiteral("world")}; }
    void _close_everything();

    PlayThrough& _play;
    Share _share;
    qsizetype _way_in = 0;
};
