#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class CrawlReport;
class CrawlStage;
class PlayThrough;
class ScreenAudit;

// Presses every control a player can press, through the platform window where the control is
// drawn, and judges every press and every place it reaches.
//
// What is pressed: the shown, enabled buttons (tabs, check boxes, rows that are buttons),
// fields, combo boxes, sliders and spin boxes, the rows of every lazy_row_list, what can be
// dragged (drag_source), the HUD's own raw-input controls (the stick, pushed rather than
// tapped) and what the stage names (a figure drawn in code), wherever a press at the control
// lands on it (a control under a dialog's scrim is not the player's to press; a control in a
// scrolling list is scrolled to). Each control once, known by its layer, the names of its
// holders, its class and name, and among controls of one kind its caption (figures left out, so
// a countdown is one control); at most Limits::rows rows of a list, Limits::same_kind captionless
// and Limits::captions captioned controls of one kind in a place. A disabled control is not
// pressed: its look tells the player it cannot act (whether its caption also says why is not a
// rule the crawl can judge; a press that cannot act on an enabled control is judged below).
//
// The walk, breadth first within each place: the place's controls are pressed one after another,
// the place's own close and back controls (objects named …Close…, …Back…, …Return…) and those
// leaving the screen for good last. A press that leads to another place (a page, dialog, sheet,
// screen) is noted when that place shows controls not pressed yet, and the crawl comes back by
// the place's own close and back controls, pressed like any other, else by the stage's reset and
// the presses that led there. A press that changes what the place shows (a tab, a fold) becomes
// part of the way to what it shows; controls it hid are come back to by the way before it. Once
// the place is done, each place noted is walked the same way, reached from here by its last press.
//
// A press answers when, within Limits::answer_frames frames and Limits::answer_ms of real time
// (and Limits::grace_ms more of real time with the game's clock standing):
// a game intent, a world command or a request reached the fixture servers (the keep-alive and
// kinds that also come without a press are left out); a toast or tip showed; the place changed
// (a page, dialog, sheet or screen opened or closed); what the window shows changed (a tab's
// content, a list put in another order, a count raised: controls and texts by class, name and
// caption, those that change by themselves left out); a popup or a window of its own opened (the latter a finding
// too); the control itself changed (checked, caption, enabled, tooltip, focus, value, style or
// properties); or it is the chosen tab already. Anything else is a silent press, a finding naming
// the control. A control freed while its own press is being delivered is a crash finding: the
// window system's delivery through the scaled holder reads the freed control.
//
// After every press that changed the place or what it shows, the place is audited (ScreenAudit).
// Before each press the crawl writes the control it presses, so a press that ends the program
// (a crash, a sanitizer report) is named in the output.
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
        // Real time past answer_ms with the game's clock standing (see _press).
        int grace_ms = 2000;
    };

    ControlCrawler(PlayThrough& play, CrawlStage& stage, CrawlReport& report, ScreenAudit& audit);

    // The whole walk from the stage's start.
    void crawl();

private:
    struct Target {
        QPointer<QWidget> widget;
        QString signature;
        QString name;
        // A back or close control: the way back; pressed last in its place.
        bool back = false;
        // Pressed after the others: the way back, a control leaving the screen for good.
        bool last = false;
    };
    struct Observation {
        qsizetype intents = 0;
        qsizetype commands = 0;
        qsizetype requests = 0;
        QSet<const void*> tips;
        QStringList pending_tips;
        QString place;
        QStringList shapes;
        QStringList figures;
        QString control;
        // The control is the chosen one of its row (a checked tab).
        bool chosen = false;
        bool popup = false;
        QSet<const void*> windows;
        QSet<const void*> embedded;
    };

    QList<Target> _targets() const;
    bool _pressable(const QWidget* widget) const;
    bool _reachable(QWidget* widget) const;
    std::optional<QPoint> _point_on(const QWidget* widget) const;
    std::optional<QPoint> _press_point(const QPointer<QWidget>& widget);
    void _scroll_to(QWidget* widget);
    Observation _observe(const QWidget* control) const;
    QStringList _shapes(bool figures = false) const;
    QStringList _geometry() const;
    QString _state_of(const QWidget* control) const;
    QString _answer(const Observation& before, const Observation& now) const;
    void _learn_background(int frames);
    void _calibrate();
    void _settle(bool awaiting_reply = false);

    // One press, judged; false when the control could not be pressed where it is drawn.
    bool _press(const Target& target);
    bool _tap(const Target& target);
    bool _press_at(const QWidget* control, QPoint at);
    bool _replay(const QStringList& path);
    bool _step(const QString& signature);
    bool _return_to(const QString& place, const QStringList& path);
    bool _back_to(const QString& place);
    void _walk(const QStringList& path);
    void _audit();
    QString _chosen_tabs() const;
    bool _has_new_targets() const;
    std::optional<Target> _find(const QString& signature) const;
    const Target* _next(const QList<Target>& targets) const;

    PlayThrough& _play;
    CrawlStage& _stage;
    CrawlReport& _report;
    ScreenAudit& _audit_rules;
    const Limits _limits;
    QSet<QString> _pressed;
    // The presses from the start that made the state the crawl stands in, as far as it knows.
    QStringList _here;
    // Controls a press could not reach once scrolled to (something lies over them).
    QSet<QString> _unreachable;
    double _last_toast_ms = -1e9;
    QSet<QString> _background_requests;
    QSet<QString> _background_commands;
    QSet<QString> _noisy_shapes;
    // Shapes whose figures change by themselves.
    QSet<QString> _noisy_figures;
};
