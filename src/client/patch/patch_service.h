#pragma once

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

// What start-up and the loading overlay use of the resource patch client: the check at
// start, the candidate it found, the single-request download, and the end of a trial boot.
// Kept apart from the patch client itself so start-up can be run with a scripted one.
class PatchService {
public:
    virtual ~PatchService() = default;

    // Fetches and judges the manifest; returns at once while busy or pending.
    virtual QCoro::Task<> check_update() = 0;
    // Downloads and installs the candidate; returns at once without one or while pending.
    virtual QCoro::Task<> download_update() = 0;
    // 0..1 of the running download.
    virtual double download_progress() const = 0;
    // The verified manifest payload of a newer patch; empty when none.
    virtual QJsonObject candidate() const = 0;
    // An install or repair waits for the next start.
    virtual bool pending() const = 0;
    // The user-facing status line.
    virtual QString status() const = 0;
    // Ends a trial boot; connected once to the first screen change.
    virtual void mark_healthy() = 0;
    // Starts the background checks of the update banner.
    virtual void start_online_checks() = 0;
};
