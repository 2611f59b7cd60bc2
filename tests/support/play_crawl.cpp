#include "support/play_crawl.h"

#include "support/control_crawler.h"
#include "support/crawl_fixture.h"
#include "support/play_through.h"
#include "support/screen_audit.h"

std::function<bool(PlayThrough&)> PlayCrawl::by_control(const char* name, const QString& page_id)
{
    return [name, page_id](PlayThrough& play) {
        return play.tap(PlayThrough::find(name)) && play.run_until([&page_id] {
                   return PlayCrawlStage::page_of(PlayCrawlStage::current_place()) == page_id;
               });
    };
}

QStringList PlayCrawl::run(const QString& name, PlayCrawlStage::Share share, const QList<KnownFinding>& known,
                           const QString& function)
{
    PlayThrough play;
    CrawlFixture::serve(play);
    if (!play.enter()) {
        return {QStringLiteral("the play screen was not entered")};
    }
    CrawlFixture::greet(play);
    const auto entered = share.entered;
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
    if (ControlCrawler::probe_requested()) {
        return crawler.probe() ? QStringList() : QStringList{QStringLiteral("the probe did not reach its control")};
    }
    crawler.crawl();
    crawler.probe_known_crashes(function);
    report.print();
    return report.failures();
}
