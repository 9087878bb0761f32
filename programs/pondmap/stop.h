// How pondmap fails: one line on standard error and exit status 2.
#ifndef PONDMAP_STOP_H_
#define PONDMAP_STOP_H_

#include <string_view>

// End pondmap with "pondmap: MESSAGE" on standard error and exit status 2.
// Allocates nothing, so that it can report running out of memory too.
[[noreturn]] void stopPondmap(std::string_view message) noexcept;

#endif  // PONDMAP_STOP_H_
