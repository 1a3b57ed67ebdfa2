// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuardedRun.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>

#include "Diagnostics.h"
#include "calc/Exceptions.h"

namespace vornc {

int RunGuarded(const std::function<int()>& Command) {
    try {
        return Command();
    } catch (const std::bad_alloc&) {
        // A fixed text, so reporting the lack of memory builds no string. This handler stands
        // before the one for std::exception, the base of std::bad_alloc, which would otherwise
        // take it.
        std::fputs("vornc: out of memory\n", stderr);
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", PrintableText(error.what()).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vornc: %s\n", PrintableText(error.what()).c_str());
    } catch (...) {
        std::fputs("vornc: unexpected failure\n", stderr);
    }
    // Each handler falls through to here, so a reported failure has one exit code.
    return 2;
}

void PrepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace vornc
