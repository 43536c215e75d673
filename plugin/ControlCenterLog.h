// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// The plug-in's log categories, one per area, all under "vestra.controlcenter.",
// so that a host can quiet or raise the plug-in's lines without touching its
// own (QT_LOGGING_RULES="vestra.controlcenter.*=false", or ".intents.debug=true"
// after Debian's "*.debug=false"). Every message type of each is on unless a
// rule says otherwise.
//
// The categories are inline functions rather than Q_LOGGING_CATEGORY: the
// plug-in and its cards module are two libraries that share these sources,
// and a program that links both keeps one of each.
#define CC_LOGGING_CATEGORY(function, name)                                                        \
    inline const QLoggingCategory &function()                                                      \
    {                                                                                              \
        static const QLoggingCategory category(name);                                              \
        return category;                                                                           \
    }

// Loading the plug-in and its configuration, the service's requests.
CC_LOGGING_CATEGORY(lcPlugin, "vestra.controlcenter.plugin")
// Reading a request's JSON into intents and slots.
CC_LOGGING_CATEGORY(lcSemantic, "vestra.controlcenter.semantic")
// The configuration file.
CC_LOGGING_CATEGORY(lcConfig, "vestra.controlcenter.config")
// Carrying out SET and QUERY intents.
CC_LOGGING_CATEGORY(lcIntents, "vestra.controlcenter.intents")
// The cards, their host and the cards module.
CC_LOGGING_CATEGORY(lcCards, "vestra.controlcenter.cards")

#undef CC_LOGGING_CATEGORY
