#include "support/play_crawl.h"
#include "support/play_through.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the settings dialog as the landscape HUD's menu opens it (更多, then its
// settings button) and what it opens over the world.
class CrawlLandscapeSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = true;
        share.pages = {"world"};
        share.within = {"dialog 设置"};
        share.ways_in = {[](PlayThrough& play) {
            return play.tap(PlayThrough::find("MenuButton_more")) &&
                   play.tap(PlayThrough::find("MenuButton_settings")) && play.wait_for_dialog("设置");
        }};
        const QStringList failures = PlayCrawl::run("landscape settings", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlLandscapeSettingsTest)
#include "crawl_landscape_settings_test.moc"
