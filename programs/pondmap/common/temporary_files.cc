/*
 * Passes each call on to one process-wide guard, and does nothing while none is set.
 */
#include "common/temporary_files.h"

namespace pondmap {

namespace {

TemporaryFileGuard* guardInForce = nullptr;

}  // namespace

void setTemporaryFileGuard(TemporaryFileGuard* guard) { guardInForce = guard; }

void rememberTemporaryFile(std::string_view path, bool folder) {
  if (guardInForce != nullptr) guardInForce->remember(path, folder);
}

void forgetTemporaryFile() {
  if (guardInForce != nullptr) guardInForce->forget();
}

// Keeps the guard it paused, so that the destructor resumes that same one whatever guardInForce
// holds by then.
HeldEndings::HeldEndings() : guard_(guardInForce) {
  if (guard_ != nullptr) guard_->pause();
}

HeldEndings::~HeldEndings() {
  if (guard_ != nullptr) guard_->resume();
}

}  // namespace pondmap
