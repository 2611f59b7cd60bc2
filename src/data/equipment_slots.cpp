/*
 * Copies the slot keys out of the constant table, keeping the table's order.
 */
#include "data/equipment_slots.h"

namespace equipment_slots {

QStringList keys()
{
    QStringList found;
    for (const Slot& slot : ALL) {
        found.append(QString::fromLatin1(slot.key));
    }
    return found;
}

}  // namespace equipment_slots
