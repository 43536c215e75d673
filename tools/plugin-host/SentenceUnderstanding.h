// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A small rule-based understanding of spoken Chinese requests about the
// desktop's settings: turns a sentence such as "把音量调到百分之三十" into the
// semantic request the assistant would hand the control-center service.
//
// The sentence is cut into known words (settings, actions, amounts, question
// words and polite fillers), longest word first. A sentence with any word it
// does not know, with two settings, two actions or two amounts, or with an
// action that makes no sense for its setting is refused with a reason; it
// never guesses. So is an amount below zero ("-5", like "负五") and a
// sentence longer than maxSentenceBytes.
//
// Each slot carries the words as heard in "value" and the word the plug-in
// expects in "normValue". Questions, "打开…设置" and information items give
// a QUERY, everything else a SET.
class SentenceUnderstanding
{
public:
    struct Slot {
        QString name;
        // The words heard; empty when the slot was implied (an amount with no
        // action word is a "switch").
        QString value;
        QString normValue;
    };

    struct Result {
        bool understood = false;
        QString intent;
        QVector<Slot> slotList;
        // Why the sentence was refused, in English.
        QString error;

        // The request as the assistant sends it:
        // {"intent":{"semantic":[{"intent":…,"slots":[…]}]}}, compact.
        QString requestJson() const;
    };

    // The longest sentence understood, in bytes of UTF-8: the plug-in's own
    // limit for a request text (1 MiB), far above anything spoken.
    static constexpr int maxSentenceBytes = 1024 * 1024;

    static Result understand(const QString &sentence);

    // The names of the settings pages that "打开<name>设置" opens, in the
    // order of the word table.
    static QStringList pageNames();

    // The whole number written with Chinese numerals (零 to 九百九十九, with
    // 两 and the spoken short forms 一百五 = 150), or -1 when `text` is none.
    static int chineseNumber(const QString &text);

private:
    SentenceUnderstanding() = delete;
};
