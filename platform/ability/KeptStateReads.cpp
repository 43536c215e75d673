// SPDX-License-Identifier: MIT
#include "KeptStateReads.h"

namespace {
thread_local bool keptReads = false;
}

// Only the outermost object on a thread clears the flag; nested ones leave it set.
KeptStateReads::KeptStateReads()
    : m_outer(!keptReads)
{
    keptReads = true;
}

KeptStateReads::~KeptStateReads()
{
    if (m_outer)
        keptReads = false;
}

bool KeptStateReads::active()
{
    return keptReads;
}
