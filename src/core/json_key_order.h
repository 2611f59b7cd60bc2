#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

// QJsonObject keeps its keys sorted, but some small records are lists in the order their
// author wrote them: the materials of a cost, the stats of a buff. This notes that order from
// a document's text, for every flat record in it (only texts, numbers, flags and nulls, at
// least two keys, not already in sorted order), and answers it later for any record with the
// same keys and values, wherever the record was copied or merged to meanwhile.
namespace json_key_order {

enum class Keep {
    always,  // packaged data read once for the whole run
    recent,  // server replies: a bounded memory that forgets the records least recently seen
};

// The most records the recent memory holds in each of its two generations.
inline constexpr qsizetype RECENT_GENERATION = 4096;

// Notes the order of the flat records of a JSON document; broken text notes nothing.
void note(const QByteArray& document, Keep keep);
// The record's keys in the order its document gave them, or sorted when none was noted.
QStringList keys(const QJsonObject& record);

}  // namespace json_key_order
