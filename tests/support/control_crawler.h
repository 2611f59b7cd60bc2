#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <optional>

class CrawlReport;
class CrawlStage;
class PlayThrough;
class ScreenAudit;
struct KnownFinding;

// Presses every control a player can press, breadth first, through the platform window where
// the control is drawn, and judges every press and every place it reaches.
//
// What is pressed: the shown, enabled buttons (tabs, check boxes, rows that are buttons),
// fields, combo boxes, sliders and spin boxes, the rows of every lazy_row_list, what can be
// dragged (drag_source) and the HUD's own raw-input controls (the stick), wherever a press at
// the control lands on it (a control under a dialog's scrim is not the player's to press). At
// most LIMITS.rows rows of a list and LIMITS.same_kind controls of one kind without a caption
// (item slots, icons) are pressed in each layer; each control once, known by its layer, the
// names of its holders, its class, name and caption (figures left out, so a countdown is one
// control).
//
// The walk: from the stage's start, each place's controls are pressed one after another; a
// press that leads to another place (a page, dialog, sheet, another screen) queues that place
// when it shows controls not pressed yet, and the crawl comes back by the place's own close or
// back controls (objects named …Close…, …Back…, …Return…, pressed like any other), else by
// the stage's reset and the presses that led there. A press that changes what the place shows
// (a tab) is part of the way to the controls it shows; controls it hid are come back to.
//
// A press answers when, within LIMITS.answer_frames frames and LIMITS.answer_ms of real time:
// a game intent, a world command or a request reached the fixture servers (kinds of command
// and request that also come without a press are left out); a toast or tip showed; the place
// changed (a page, dialog, sheet or screen opened or closed); what the layers show changed (a
// tab's content, a confirmation; controls and texts compared by class, name and caption, those
// that change by themselves left out); a popup opened; or the control itself changed (checked,
// caption, enabled, tooltip, focus, value, style or properties). A disabled control is not
// pressed: the player sees it cannot act, and its tooltip says why on the desktop. Anything
// else is a silent press, a finding naming the control.
//
// After every press the place is audited (ScreenAudit). Before each press the crawl writes the
// control it presses, so a press that ends the program (a crash, a sanitizer report) is named
// in the output.
class ControlCrawler {
public:
    struct Limits {
        int rows = 2;
        // Captionless controls of one kind (slots, icons).
        int same_kind = 3;
        // Captioned controls of one kind (a row of choices, one switch per rule).
        int captions = 8;
        int answer_frames = 60;
        int answer_ms = 1000;
        // Real time after which no further place is started (0: none); what is left is reported.
        qint64 budget_ms = 0;
    };

    ControlCrawler(PlayThrough& play, CrawlStage& stage, CrawlReport& report, ScreenAudit& audit);
    ControlCrawler(PlayThrough& play, CrawlStage& stage, CrawlReport& report, ScreenAudit& audit, Limits limits);

    // The whole walk from the stage's start.
    void crawl();
    // Presses every control of the place shown now, coming back to it after each (a screen
    // crawled without a walk of its own: the entry screens).
    void crawl_here();
    // The probe of a known crash: replays the presses in VT_CRAWL_PROBE from the stage's start
    // and presses the last; true when the program lived a second after it. Only in a program
    // started by probe_known_crashes.
    static bool probe_requested();
    bool probe();
    // Starts this test program again for each known crash the walk met, running only `function`
    // as a probe, and tells the report whether the crash still ends it.
    void probe_known_crashes(const QString& function);

private:
    struct Target {
        QPointer<QWidget> widget;
        QString signature;
        QString name;
        bool back = false;
    };
    struct Observation {
        qsizetype intents = 0;
        qsizetype commands = 0;
        qsizetype requests = 0;
        QSet<const void*> tips;
        QStringList pending_tips;
        QString place;
        QStringList shapes;
        QString control;
        // The control is the chosen one of its row (a checked tab).
        bool chosen = false;
        bool popup = false;
        QSet<const void*> windows;
    };

    QList<Target> _targets() const;
    bool _pressable(const QWidget* widget) const;
    bool _reachable(QWidget* widget) const;
    std::optional<QPoint> _point_on(const QWidget* widget) const;
    std::optional<QPoint> _press_point(QWidget* widget);
    void _scroll_to(QWidget* widget);
    Observation _observe(const QWidget* control) const;
    QStringList _shapes() const;
    QStringList _geometry() const;
    QString _state_of(const QWidget* control) const;
    QString _answer(const Observation& before, const Observation& now) const;
    void _learn_background(int frames);
    void _calibrate();
    void _settle();

    // One press, judged; false when the control could not be pressed where it is drawn.
    bool _press(const Target& target);
    bool _tap(const Target& target);
    void _press_at(const QWidget* control, QPoint at);
    bool _replay(const QStringList& path);
    bool _return_to(const QString& place, const QStringList& path);
    void _walk(const QStringList& path);
    void _audit();
    QString _chosen_tabs() const;
    bool _has_new_targets() const;
    std::optional<Target> _find(const QString& signature) const;
    const Target* _next(const QList<Target>& targets) const;
    bool _skipped(const Target& target, const QStringList& path);
    bool _over_budget() const;

    PlayThrough& _play;
    CrawlStage& _stage;
    CrawlReport& _report;
    ScreenAudit& _audit_rules;
    Limits _limits;
    QSet<QString> _pressed;
    // Controls a press could not reach once scrolled to (something lies over them).
    QSet<QString> _unreachable;
    double _last_toast_ms = -1e9;
    QSet<QString> _queued;
    std::deque<QStringList> _queue;
    QSet<QString> _background_requests;
    QSet<QString> _background_commands;
    QSet<QString> _noisy_shapes;
    QElapsedTimer _started;
};
