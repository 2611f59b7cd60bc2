#include "support/play_crawl.h"
#include "support/play_through.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the portrait settings dialog (its six pages, the automation and loot rules)
// and what it opens over the world.
class CrawlPortraitSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.pages = {"world"};
        share.within = {"dialog 设置"};
        share.ways_in = {[](PlayThrough& play) {
            return play.tap(PlayThrough::find("SettingsButton")) && play.wait_for_dialog("设置");
        }};
        const QStringList failures = PlayCrawl::run("portrait settings", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlPortraitSettingsTest)
#include "crawl_portrait_settings_test.moc"
