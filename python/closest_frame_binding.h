// The Python module's closest over many maps: a row per map, the columns of
// pondmap closest --format csv, typed (integers, numbers with NaN, texts),
// the maps measured on the module's own threads.
#ifndef PONDMAP_PYTHON_CLOSEST_FRAME_BINDING_H_
#define PONDMAP_PYTHON_CLOSEST_FRAME_BINDING_H_

#include <pybind11/pybind11.h>

namespace pondmap::python {

// Register closest_table (which closest_frame makes a DataFrame of) on `module`.
void bindClosestFrame(pybind11::module_& module);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_CLOSEST_FRAME_BINDING_H_
