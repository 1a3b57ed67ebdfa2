// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands the memory freed inside the heap back to the system. After a large table is read (or saved,
// or closed), malloc keeps the pages it freed on the way (a grown list's old copies, a read's pieces)
// as part of the process until something reuses them; a table of some megabytes leaves megabytes so.
void ReturnFreedMemory();
