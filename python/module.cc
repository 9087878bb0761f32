// The Python module pondmap's native part, _pondmap: the library's reader
// and measurements, without a text round trip, under Python's rules: errors
// are exceptions, nothing is printed, the GIL is let go while maps are read
// and measured.
#include <pybind11/pybind11.h>

#include "lib/fatal.h"
#include "python/closest_frame_binding.h"
#include "python/draw_binding.h"
#include "python/layers_binding.h"
#include "python/map_binding.h"
#include "python/pairs_binding.h"
#include "python/python_report.h"
#include "python/results_binding.h"
#include "python/texts_binding.h"

PYBIND11_MODULE(_pondmap, module) {
  module.doc() = "Maps of paths and ponds, read and measured exactly as ponddist does.";
  pondmap::python::bindWarnings(module);
  pondmap::python::bindMaps(module);
  pondmap::python::bindResults(module);
  pondmap::python::bindPairs(module);
  pondmap::python::bindClosestFrame(module);
  pondmap::python::bindDraw(module);
  pondmap::python::bindTexts(module);
  pondmap::python::bindLayers(module);
}
