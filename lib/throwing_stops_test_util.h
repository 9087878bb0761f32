// For tests: fatal stops thrown as FatalStopError, as pondmap has them, for
// the life of one object, and ending the process again after it.
#ifndef PONDDIST_THROWING_STOPS_TEST_UTIL_H_
#define PONDDIST_THROWING_STOPS_TEST_UTIL_H_

#include "lib/fatal.h"

class ThrowingStops {
 public:
  ThrowingStops() { throwOnFatalStop(true); }
  ~ThrowingStops() { throwOnFatalStop(false); }
  ThrowingStops(const ThrowingStops&) = delete;
  ThrowingStops& operator=(const ThrowingStops&) = delete;
};

#endif  // PONDDIST_THROWING_STOPS_TEST_UTIL_H_
