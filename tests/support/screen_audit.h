#pragma once

#include "support/crawl_finding.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// What every screen the crawl reaches must satisfy, whatever it shows, read from the widgets
// the window shows:
// - no text a player reads is an id: no Latin word inside a Chinese text, no Latin word with an
//   underscore or in lower case anywhere, no doubled unit ("品品"), no dangling separator
//   ("胜利 /"); the Latin a player may read is the short explicit list LATIN_ALLOWED and the
//   names the test gives (its account and character);
// - no text is cut: a label's text wider than the label (render_check's rule), a button's
//   caption wider than the button, or an eliding label that cut a short text (a word of ours or
//   a short name must fit; only long server or player text is cut by design);
// - no control or text lies outside the window (those inside a scrolling area are left out);
// - no two controls or texts overlap (a label by its text's own rectangle, other controls by
//   their whole rectangle) unless they stand in different layers: a floating layer (an overlay
//   of a GameOverlayStack, a floating_layer) lies over what is beneath it by design.
class ScreenAudit {
public:
    static const QStringList LATIN_ALLOWED;
    // Units whose doubling is an id or two texts joined ("地品" + "品").
    static const QString UNITS;
    // A short text cut by an eliding label is a fault; a longer one may be cut by design.
    static constexpr int SHORT_TEXT = 8;
    // Overlaps smaller than this on either side (window pixels) are rounding, not a fault.
    static constexpr double OVERLAP_SLACK = 3.0;

    explicit ScreenAudit(QStringList allowed_names = {});

    // The faults of what `window` shows now, at the place the crawl calls `place`.
    QList<CrawlFinding> audit(QWidget* window, const QString& place);

    // How a finding names a control: its object name (its class without one) and its caption.
    static QString describe(const QWidget* widget);
    // Why the text is not a player's text, or empty when it is.
    QString id_fault(const QString& text);

private:
    void _texts(const QList<QWidget*>& shown, const QString& place, QList<CrawlFinding>& found);
    void _outside(QWidget* window, const QList<QWidget*>& shown, const QString& place, QList<CrawlFinding>& found);
    void _overlaps(const QList<QWidget*>& shown, const QString& place, QList<CrawlFinding>& found);

    QStringList _allowed;
    QHash<QString, QString> _judged;
};
