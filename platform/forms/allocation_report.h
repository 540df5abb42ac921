#pragma once
// The report of the first image that failed to allocate comes once a
// process (see ImageAllocated); a test program that repeats the test which
// looks for it lets the next failure be reported again.

namespace platform {

void ForgetImageAllocationReport();

}  // namespace platform
