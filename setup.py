"""The Python module, built by CMake: its native part links the library and
the command's formats, so it is built from the whole source tree.

    python3 -m pip install --no-build-isolation .

SCHIFFLI_PYTHON_BUILD_DIR names the CMake build folder (build/python by
default); CMAKE_BUILD_PARALLEL_LEVEL sets the build's jobs.
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version() -> str:
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(schiffli VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        build = Path(os.environ.get("SCHIFFLI_PYTHON_BUILD_DIR", ROOT / "build" / "python"))
        # The interpreter a virtual environment was made from has the same
        # headers and outlives the environment, which the build folder may.
        python = getattr(sys, "_base_executable", sys.executable)
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build),
                        "-DCMAKE_BUILD_TYPE=Release", "-DSCHIFFLI_BUILD_TESTS=OFF",
                        "-DSCHIFFLI_BUILD_PYTHON=ON", f"-DPython3_EXECUTABLE={python}"],
                       check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "schiffli_python"],
                       check=True)
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(build / "python" / "schiffli" / target.name, target)


setup(
    version=project_version(),
    packages=["schiffli"],
    package_dir={"": "python"},
    package_data={"schiffli": ["*.pyi", "py.typed"]},
    ext_modules=[Extension("schiffli._schiffli", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
