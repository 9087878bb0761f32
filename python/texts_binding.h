// The Python module's texts: check's diagnostics, fmt's canonical form,
// and ponddist's whole report, each as the command line gives it.
#ifndef PONDMAP_PYTHON_TEXTS_BINDING_H_
#define PONDMAP_PYTHON_TEXTS_BINDING_H_

#include <pybind11/pybind11.h>

namespace pondmap::python {

// Register check, fmt and report on `module`.
void bindTexts(pybind11::module_& module);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_TEXTS_BINDING_H_
