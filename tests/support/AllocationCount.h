#pragma once
// Every allocation of the test process is counted (AllocationCount.cpp), so that a test can show a
// hot path allocates nothing. Under AddressSanitizer the sanitizer's own allocator stays in place
// and nothing is counted.
namespace test_support {
bool CountsAllocations();
long AllocationCount();
}  // namespace test_support
