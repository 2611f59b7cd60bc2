#pragma once

#include <QString>
#include <utility>

// One fault the crawl met: what kind, on which screen (the crawl's place), at which control
// (its object name and caption), and what was seen.
struct CrawlFinding {
    // The kinds, as the report and the lists of known findings name them.
    // A control freed while its own press was being delivered: the window system's delivery
    // through the scaled holder then reads freed memory and ends the program.
    static constexpr const char* CRASH = "crash";
    static constexpr const char* SILENT = "silent";
    // A shown, enabled control a press cannot reach, even scrolled to: something lies over it
    // or its list cannot bring it into view.
    static constexpr const char* UNREACHABLE = "unreachable";
    // A control that opens a window of its own, outside the game's window and its scale.
    static constexpr const char* OWN_WINDOW = "own-window";
    static constexpr const char* ID_TEXT = "id-text";
    static constexpr const char* CUT_TEXT = "cut-text";
    static constexpr const char* OUTSIDE = "outside-window";
    static constexpr const char* OVERLAP = "overlap";

    CrawlFinding(QString kind_, QString place_, QString control_, QString detail_)
        : kind(std::move(kind_)), place(std::move(place_)), control(std::move(control_)), detail(std::move(detail_))
    {
    }

    QString kind;
    QString place;
    QString control;
    QString detail;
    // The picture of the window when the finding was made, under the test pictures.
    QString picture;

    // A press is judged where it was made; what a screen shows is one finding per control,
    // wherever the crawl met it first (a page's fault stays under every dialog over it).
    QString key() const
    {
        return kind + QLatin1Char('|') + (pressed() ? place : QString()) + QLatin1Char('|') + control;
    }
    // A fault of a press, not of what a screen shows.
    bool pressed() const
    {
        return kind == QLatin1String(SILENT) || kind == QLatin1String(UNREACHABLE) ||
               kind == QLatin1String(OWN_WINDOW) || kind == QLatin1String(CRASH);
    }
    QString line() const
    {
        const QString seen = picture.isEmpty() ? detail : detail + QStringLiteral(" (") + picture + QLatin1Char(')');
        return QStringLiteral("%1 | %2 | %3 | %4").arg(kind, place, control, seen);
    }
};
