// The temporary files pondmap makes beside what it writes, and who removes
// one that a run ended from outside would leave: the front end that owns
// the process, where it has a way (the command line, by its signal
// handlers). A program that loads pondmap (Python, QGIS, ogr2ogr) keeps its
// signals to itself, so nothing is set there, and a temporary file goes
// when the object writing it does.
#ifndef PONDMAP_TEMPORARY_FILES_H_
#define PONDMAP_TEMPORARY_FILES_H_

#include <string_view>

namespace pondmap {

class TemporaryFileGuard {
 public:
  virtual ~TemporaryFileGuard() = default;

  // From now until forget(), remove the file at `path` (with `folder`, the
  // folder and the files in it) should the process be ended from outside.
  // One at a time.
  virtual void remember(std::string_view path, bool folder) = 0;
  virtual void forget() = 0;

  // Until resume(), hold back whatever would end the process from outside.
  // Pairs may nest.
  virtual void pause() = 0;
  virtual void resume() = 0;
};

// The guard in force from now on; none (nullptr) by default. Set by the front
// end that owns the process before anything is written, never changed while
// a file is.
void setTemporaryFileGuard(TemporaryFileGuard* guard);

// What the guard in force does, where one is.
void rememberTemporaryFile(std::string_view path, bool folder = false);
void forgetTemporaryFile();

// While one lives, nothing from outside ends the process: so that a file
// cannot be made under a name that the guard does not know yet, nor a run
// ended with some files of a set placed and others not.
class HeldEndings {
 public:
  HeldEndings();
  ~HeldEndings();
  HeldEndings(const HeldEndings&) = delete;
  HeldEndings& operator=(const HeldEndings&) = delete;

 private:
  TemporaryFileGuard* guard_;
};

}  // namespace pondmap

#endif  // PONDMAP_TEMPORARY_FILES_H_
