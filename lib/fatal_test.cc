/*
 * Runs a fatal stop in a child, since the stop ends the process it happens in, and compares the
 * exit status and both output streams exactly; a frame destroyed before the stop must not be
 * reported.
 */
#include "lib/fatal.h"

#include <gtest/gtest.h>

#include "lib/child_run_test_util.h"

namespace {

void innerWork() {
  CallFrame frame("innerWork", "pond 2 of 3");
  fatalStop("first line\nsecond line");
}

TEST(FatalStopTest, ReportsMessageAndActiveCalls) {
  const ChildRun run = runInChild([] {
    CallFrame outer("outerWork", "reading \"a.map\"");
    { CallFrame finished("finishedWork", "done"); }
    innerWork();
  });
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "panic: first line\n\tsecond line\n"
            "\n"
            "active calls, innermost first:\n"
            "\tinnerWork: pond 2 of 3\n"
            "\touterWork: reading \"a.map\"\n");
}

}  // namespace
