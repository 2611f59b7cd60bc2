/*
 * Turns presses on named controls into ways in, and runs the crawl of one share from entry to
 * verdict. One play-through, stage, report and audit serve the walks from all ways in, so their
 * findings add up in a single result. A way in answers false when its page was not reached.
 */
#include "support/play_crawl.h"

#include "support/control_crawler.h"
#include "support/crawl_fixture.h"
#include "support/crawl_tree.h"
#include "support/play_through.h"
#include "support/screen_audit.h"
#include "ui/screens/game_main_window.h"

#include <QDebug>

std::function<bool(PlayThrough&)> PlayCrawl::by_controls(const QList<std::pair<const char*, QString>>& steps)
{
    QList<std::function<bool(PlayThrough&)>> ways;
    for (const auto& [name, page_id] : steps) {
        ways << by_control(name, page_id);
    }
    return [ways](PlayThrough& play) {
        // Stops at the first press that fails, since the next one starts from the page it leads
        // to.
        for (const auto& way : ways) {
            if (!way(play)) {
                return false;
            }
        }
        return true;
    };
}

std::function<bool(PlayThrough&)> PlayCrawl::by_control(const char* name, const QString& page_id)
{
    return [name, page_id](PlayThrough& play) {
        QWidget* control = nullptr;
        play.run_until([&] {
            for (QWidget* shown : crawl_tree::shown(PlayThrough::window())) {
                // The last shown match wins. If none appears before the timeout, control stays
                // null and tap() answers false.
                control = shown->objectName() == QLatin1String(name) ? shown : control;
            }
            return control != nullptr;
        });
        const bool there = play.tap(control) && play.run_until([&page_id] {
            return PlayCrawlStage::page_of(PlayCrawlStage::current_place()) == page_id;
        });
        if (!there) {
            qInfo().noquote() << "crawl: the way in by" << name << "ends at" << PlayCrawlStage::current_place();
        }
        return there;
    };
}

QStringList PlayCrawl::run(const QString& name, PlayCrawlStage::Share share, const QList<KnownFinding>& known)
{
    PlayThrough play;
    CrawlFixture::serve(play);
    if (!play.enter()) {
        return {QStringLiteral("the play screen was not entered")};
    }
    CrawlFixture::greet(play);
    const auto entered = share.entered;
    // Wraps the share's own hook, so that each entry made by the stage's reset() is greeted first.
    share.entered = [entered](PlayThrough& again) {
        CrawlFixture::greet(again);
        if (entered) {
            entered(again);
        }
    };
    PlayCrawlStage stage(play, share);
    CrawlReport report(name, known);
    ScreenAudit audit({PlayThrough::ACCOUNT});
    ControlCrawler crawler(play, stage, report, audit);
    // A share without ways in is still walked once: index 0 is then past the end of its list, and
    // reset() stays on the world page.
    for (qsizetype way = 0; way < qMax<qsizetype>(1, share.ways_in.size()); ++way) {
        stage.use_way_in(way);
        crawler.crawl();
    }
    report.print();
    return report.failures();
}
