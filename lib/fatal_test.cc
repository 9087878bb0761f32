#include "lib/fatal.h"

#include <gtest/gtest.h>

#include <exception>

namespace {

void innerWork() {
  CallFrame frame("innerWork", "pond 2 of 3");
  fatalStop("first line\nsecond line");
}

// The stop carries the calls active where it was made, which the frames
// that unwind as it is thrown no longer know; ponddist's report shows them.
TEST(FatalStopTest, CarriesTheActiveCallsForPonddistsReport) {
  CallFrame outer("outerWork", "reading \"a.map\"");
  { CallFrame finished("finishedWork", "done"); }
  try {
    innerWork();
    FAIL() << "a fatal stop returned";
  } catch (const FatalStopError& stop) {
    EXPECT_EQ(stopReport(stop),
              "panic: first line\n\tsecond line\n"
              "\n"
              "active calls, innermost first:\n"
              "\tinnerWork: pond 2 of 3\n"
              "\touterWork: reading \"a.map\"\n");
  }
}

// Whatever catches every exception finds the message: a front end that
// forgets the library's own type still says it, and lives on.
TEST(FatalStopTest, IsAStandardExceptionWithItsPlacedMessage) {
  try {
    fatalStop(FilePlace{"m.map", 3, 2}, "pond count: parsing \"\": invalid syntax", StopKind::kBadCount);
  } catch (const std::exception& stop) {
    EXPECT_STREQ(stop.what(), "m.map:3: pond count: parsing \"\": invalid syntax");
    const auto& fatal = dynamic_cast<const FatalStopError&>(stop);
    EXPECT_EQ(fatal.placedText(), "m.map:2: pond count: parsing \"\": invalid syntax");
  }
}

}  // namespace
