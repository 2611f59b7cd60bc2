#pragma once

#include "support/crawl_report.h"
#include "support/play_crawl_stage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PlayThrough;

// One crawl of a share of the play screen, as a crawl program runs it: a fresh client against
// the crawl's fixture data (CrawlFixture) entered into the play screen, the walk, the figures,
// and the probes of the known crashes met (each in a program of its own: this program started
// again with the probe's way, running `function`). In a probe the same call replays the way and
// presses the control instead.
class PlayCrawl {
public:
    // The way in of a share that starts on a page: its bottom tab, the landscape HUD's button
    // (any control of the view of that name) pressed where it is drawn, until the page shows.
    static std::function<bool(PlayThrough&)> by_control(const char* name, const QString& page_id);

    // The faults that fail the crawl; empty when it passes.
    static QStringList run(const QString& name, PlayCrawlStage::Share share, const QList<KnownFinding>& known,
                           const QString& function = QStringLiteral("crawl"));
};
