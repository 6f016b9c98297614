#ifndef VELMOR_BACKENDINFO_UNAVAILABLE_RECORD_H
#define VELMOR_BACKENDINFO_UNAVAILABLE_RECORD_H

#include <string>

// A `Record` with every member at its default value and `reason` set to
// `reason`: the answer of every backend operation that this build does not
// support. Only the standard allocation failure can propagate, and then no
// record is returned.
template <typename Record>
Record UnavailableRecord(const char* reason)
{
    Record record;
    record.reason = reason;
    return record;
}

// The oracle input statistics of a backend without GPU support: defaults,
// `library_source` "unavailable", then `reason`. Same failure rule as above.
template <typename Stats>
Stats UnavailableOracleInputStats(const char* reason)
{
    Stats stats;
    stats.library_source = "unavailable";
    stats.reason = reason;
    return stats;
}

#endif  // VELMOR_BACKENDINFO_UNAVAILABLE_RECORD_H
