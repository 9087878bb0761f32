// What the Python module measures on a map: the closest pair and the
// nearest ones as closest's JSON has them, computed by the same code as
// pondmap's, bit for bit.
#ifndef PONDMAP_PYTHON_RESULTS_BINDING_H_
#define PONDMAP_PYTHON_RESULTS_BINDING_H_

#include <pybind11/pybind11.h>

namespace pondmap::python {

// Register closest and top on `module`.
void bindResults(pybind11::module_& module);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_RESULTS_BINDING_H_
