#pragma once

#include "support/crawl_report.h"
#include "support/play_crawl_stage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class PlayThrough;

// One crawl of a share of the play screen, as a crawl program runs it: a fresh client against
// the crawl's fixture data (CrawlFixture) entered into the play screen, the walk from each of
// the share's ways in, and the figures.
class PlayCrawl {
public:
    // The way in of a share that starts on a page: its bottom tab, the landscape HUD's button, a
    // page's button (the shown control of that name, also inside a holder) pressed where it is
    // drawn, until the page shows.
    static std::function<bool(PlayThrough&)> by_control(const char* name, const QString& page_id);
    // Several such presses one after another (a page, then a page it leads to).
    static std::function<bool(PlayThrough&)> by_controls(const QList<std::pair<const char*, QString>>& steps);

    // The faults that fail the crawl; empty when it passes.
    static QStringList run(const QString& name, PlayCrawlStage::Share share, const QList<KnownFinding>& known);
};
