#pragma once

#include "ui/screens/loading_overlay_flow.h"

#include <QObject>

// A screen loader whose busy flag the test sets, and whose update flow stays open until the
// test answers it. Counts the flows asked for.
class ScriptedLoadingFlow : public QObject, public LoadingOverlayFlow {
    Q_OBJECT
public:
    bool busy() const override { return is_busy; }
    QCoro::Task<> ask_update() override;
    // Ends the open flow.
    void answer() { Q_EMIT answered(); }

    bool is_busy = false;
    int flows = 0;
    bool flow_open = false;

Q_SIGNALS:
    void answered();
};
