// Writing a piece whole: every piece goes out at once, with no buffering
// across pieces, so what a program has written stays written whatever ends
// the run later.
#ifndef PONDDIST_OUTPUT_H_
#define PONDDIST_OUTPUT_H_

#include <string_view>

// Write all of `bytes` to the file descriptor `fd` as one piece: one write(2)
// call when the descriptor takes it all, as is usual. A partial write is
// continued, EINTR retried, and EAGAIN (a non-blocking descriptor that is
// full) waits with poll(2) until the descriptor is writable again, so no
// byte is dropped for being early. Returns 0 when every byte was written,
// otherwise the errno of the failure that ended the piece.
int writeAll(int fd, std::string_view bytes);

#endif  // PONDDIST_OUTPUT_H_
