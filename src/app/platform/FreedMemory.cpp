// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Trims glibc's heap; with another C library the call does nothing.
void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
