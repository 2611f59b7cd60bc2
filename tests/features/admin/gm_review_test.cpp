/*
 * Replays strings of one-letter events against a gm_review and checks the state it ends in, what
 * the presses returned and whether a request id is held. run() turns letters into press(), reset()
 * and finish() calls. The table uses it once per row on a fresh object, while the retry test calls
 * it three times on one object so that ids can be compared between sends.
 */
#include "features/admin/gm_review.h"

#include <QRegularExpression>
#include <QtTest>

using State = gm_review::State;
using Step = gm_review::Step;

// Each row is a sequence of events: p press, e edit, s success, f failure; then the state, what
// each press did (r review, s send, - nothing) and whether a request id is held.
class gm_review_test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void table_data();
    void table();
    void retry_sends_the_same_id_and_an_edit_a_new_one();
};

namespace {

// Letters are appended to steps without clearing it, and nothing resets review, so a second call
// carries on where the first stopped. Only p adds a letter.
void run(gm_review& review, const QString& events, QString& steps)
{
    for (QChar event : events) {
        if (event == 'p') {
            const Step step = review.press();
            steps += step == Step::review ? 'r' : step == Step::send ? 's' : '-';
        } else if (event == 'e') {
            review.reset();
        } else {
            // Any letter other than p, e or s lands here as a failure.
            review.finish(event == 's');
        }
    }
}

}  // namespace

void gm_review_test::table_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("holds_id");
    QTest::newRow("first press reviews") << "p" << int(State::reviewing) << "r" << false;
    QTest::newRow("second press sends") << "pp" << int(State::in_flight) << "rs" << true;
    QTest::newRow("edit resets review") << "pe" << int(State::idle) << "r" << false;
    QTest::newRow("edit then press reviews again") << "pep" << int(State::reviewing) << "rr" << false;
    QTest::newRow("press in flight does nothing") << "ppp" << int(State::in_flight) << "rs-" << true;
    QTest::newRow("edit in flight is ignored") << "ppe" << int(State::in_flight) << "rs" << true;
    QTest::newRow("success returns to idle") << "pps" << int(State::idle) << "rs" << false;
    QTest::newRow("failure waits for retry") << "ppf" << int(State::retry) << "rs" << true;
    // A failed send is not reviewed again: the presses give r, then s, and after the failure s
    // straight away.
    QTest::newRow("retry sends at once") << "ppfp" << int(State::in_flight) << "rss" << true;
    QTest::newRow("edit after failure") << "ppfe" << int(State::idle) << "rs" << false;
}

void gm_review_test::table()
{
    QFETCH(QString, events);
    gm_review review;
    QString steps;
    run(review, events, steps);
    QTEST(int(review.state()), "state");
    QTEST(steps, "steps");
    QTEST(!review.request_id().isEmpty(), "holds_id");
}

void gm_review_test::retry_sends_the_same_id_and_an_edit_a_new_one()
{
    gm_review review;
    QString steps;
    run(review, "pp", steps);
    const QString first = review.request_id();
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(first).hasMatch());
    run(review, "fp", steps);
    QCOMPARE(review.request_id(), first);
    // Starts in flight: f moves to retry, e drops the held id, and the two presses review and send
    // under a new one.
    run(review, "fepp", steps);
    QVERIFY(!review.request_id().isEmpty());
    QVERIFY(review.request_id() != first);
}

QTEST_GUILESS_MAIN(gm_review_test)
#include "gm_review_test.moc"
