#pragma once

#include <QJsonObject>
#include <QString>

// What the segmented patch downloader uses of the resource patch client. The application
// hands the client to the downloader by this interface; a client without it (a scripted one)
// keeps its own single-request download.
class PatchFetchTarget {
public:
    virtual ~PatchFetchTarget() = default;

    // The patch folder; the fetch cache lies in its folder "fetch".
    virtual QString directory() const = 0;
    // "<update origin>/client-updates/<patch base>/".
    virtual QString base_url() const = 0;
    // The verified manifest payload of the newer patch; empty when none.
    virtual QJsonObject candidate() const = 0;
    // The manifest text exactly as downloaded with the candidate.
    virtual QString envelope() const = 0;
    virtual bool busy() const = 0;
    virtual void set_busy(bool busy) = 0;
    virtual bool pending() const = 0;
    virtual void set_pending(bool pending) = 0;
    virtual QString status() const = 0;
    virtual void set_status(const QString& status) = 0;
    // Raises the client's own change event after busy, pending or status changed.
    virtual void announce_changed() = 0;
    // The slot a new pack goes into.
    virtual QString inactive_slot() const = 0;
    // The client's own pack check: size, SHA-256 and the entry rules.
    virtual bool check_pack(const QString& path, const QJsonObject& manifest) const = 0;
    // Moves a checked pack from part into the slot, writes the slot's manifest envelope and
    // records the install for the next start, exactly as the client's own download does.
    virtual bool install_slot(const QString& slot, const QString& part, const QJsonObject& manifest,
                              const QString& envelope) = 0;
};
