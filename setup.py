"""Builds the Python module's native part, pondmap._pondmap, with the
project's own CMake build (the library and the parts it is made of), for
the python3 that runs pip; the metadata is in pyproject.toml.

With PONDMAP_BUILD_DIR naming a CMake build folder of this source (build/
of the presets), the module is built there, which a built tree already
holds, rather than in a build of its own: the library is not built again."""
import glob
import os
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = os.environ.get("PONDMAP_BUILD_DIR")
        if not build:
            build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
            subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                            "-DPONDDIST_BUILD_TESTS=OFF", "-DPONDMAP_WITH_GDAL=OFF", "-DPONDMAP_WITH_PYTHON=ON",
                            "-DPython_EXECUTABLE=" + sys.executable], check=True)
        subprocess.run(["cmake", "--build", build, "--target", "_pondmap"], check=True)
        built = glob.glob(os.path.join(build, "python", "pondmap", "_pondmap*.so"))
        if len(built) != 1:
            raise RuntimeError("the CMake build made no one _pondmap module: %s" % built)
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(built[0], target)


# Its own build folder: build/ is the CMake presets'.
setup(ext_modules=[Extension("pondmap._pondmap", sources=[])], cmdclass={"build_ext": CMakeBuild},
      options={"build": {"build_base": "build-python"}, "egg_info": {"egg_base": "build-python"}})
