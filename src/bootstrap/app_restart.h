#pragma once

class QCoreApplication;

// Restarts the application after an update has been saved for the next start.
class app_restart {
public:
    // Asks for a restart of the running application and says whether one was dispatched.
    // Android: the activity restarts the application instance. Desktop: the run ends and
    // the same program is started again once it has ended (see launch_if_requested), so
    // the new run never races the old one over the user data files. Elsewhere: false.
    static bool request(QCoreApplication* app);

    // Called after the application's objects are gone: starts the program again with the
    // same arguments when a desktop restart was requested. Returns whether it started.
    static bool launch_if_requested();

    static bool restart_requested();
    // Forgets a requested restart (tests).
    static void reset();
};
