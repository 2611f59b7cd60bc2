/*
 * Looks at neither the event nor the switches: calls are counted, and the offset stays zero.
 */
#include "world/combat_feedback.h"

combat_feedback::combat_feedback(QObject* parent) : QObject(parent) {}

void combat_feedback::on_event(const QJsonObject&, const QString&, QPointF) { ++_events_seen; }

QPointF combat_feedback::advance(double) { return {}; }

void combat_feedback::clear() { ++_clears; }
