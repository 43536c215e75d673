// SPDX-License-Identifier: MIT
// The status codes that the system-ability library returns and that the
// assistant's plug-ins hand on in their replies: one list for the library,
// its backends, the control-center plug-in's service, intents and cards.
#pragma once

/**
 * @brief Status codes of the system-ability library and of the replies built
 * on them.
 *
 * Every operation of ControlCenterAbility that returns an int returns one of
 * these, or another value of the generic failure range -9999 to -1. The
 * control-center plug-in hands them on unchanged until a reply words them,
 * and adds the codes of its own service (-20, -21, -24, -100) and intents
 * (-3, -102, -10601, -10604, -10607, -10608).
 */
namespace ReplyCode {

/// Carried out.
constexpr int Ok = 0;
/// Generic failure: the service refused the request or did not confirm the change.
constexpr int Failed = -1;
/// Generic failure: the service is not running or gave no answer in time.
constexpr int Unavailable = -2;
/// Generic failure: the configured page mapping has more than two levels.
constexpr int PageMappingTooDeep = -3;
/// The service has no intent factory; the reply is left as it was.
constexpr int NoFactory = -20;
/// No handler for the intent name.
constexpr int UnsupportedIntent = -21;
/// The handler did not understand the phrasing.
constexpr int UnsupportedPhrasing = -24;
/// The request is no request the service can parse; the reply is left as it was.
constexpr int Unparsable = -100;
/// Generic failure: a required slot is missing or holds an unsupported value.
constexpr int BadSlots = -102;
/// The monitor the system reports is missing from the brightness table.
constexpr int MonitorMissing = -10601;
/// No device or setting of this kind on this system.
constexpr int NoDevice = -10602;
/// Several devices of this kind: the user has to choose one by hand.
constexpr int SeveralDevices = -10603;
/// The value already is at the requested limit or middle.
constexpr int AlreadyAtTarget = -10604;
/// Already on (a switch, or a volume device that is not muted).
constexpr int AlreadyOn = -10605;
/// Already off (a switch, or a volume device that is muted).
constexpr int AlreadyOff = -10606;
/// The new value would exceed the upper bound.
constexpr int AboveUpperBound = -10607;
/// The new value would fall below the lower bound.
constexpr int BelowLowerBound = -10608;
/// No page for the target: not in the plug-in's configuration, or a module the settings application does not know.
constexpr int NotSupported = -10610;
/// The setting, the settings application or its page does not exist on this system.
constexpr int NotFound = -10612;

/// The lowest code of the generic failure range -9999 to -1.
constexpr int LowestGenericFailure = -9999;

/// True for the generic failure range -9999 to -1 (tested as an unsigned comparison).
constexpr bool isGenericFailure(int code)
{
    return static_cast<unsigned int>(code) >= static_cast<unsigned int>(LowestGenericFailure);
}

} // namespace ReplyCode
