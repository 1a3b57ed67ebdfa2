// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a piece of work in a forked child, so that a crash, a hang or a resource limit set for the
// work cannot take the test program down, and measures how far the child's memory grew.
#include <functional>
#include <string>

namespace vorn::hardening {

struct ChildOutcome {
    bool Finished = false;     // the work returned (with or without a complaint)
    int Signal = 0;            // the signal that ended the child otherwise
    long PeakGrowthKb = 0;     // the child's highest resident size above its size at the start
    std::string Complaint;     // what the work returned: empty when everything held
};

// Work returns an empty text when everything it checked held, else what went wrong; an exception
// it lets through is reported as a complaint. The child is killed after TimeoutSeconds.
ChildOutcome RunInChild(const std::function<std::string()>& Work, unsigned TimeoutSeconds = 120);

// The text of an outcome for a failure message.
std::string Describe(const ChildOutcome& Outcome);

// When the tests run as root, permissions do not hold for this process: drops to an unprivileged
// user (only ever call it inside a child). Gives false when that fails.
bool DropPrivileges();

}  // namespace vorn::hardening
