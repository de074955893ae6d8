"""The vexloutils wheel: the package's Python files and its compiled module, which CMake builds
(python/CMakeLists.txt) and installs with the component Python:

    cmake --install build/default --component Python --prefix <dir>
    VEXLOUTILS_PACKAGE_DIR=<dir>/lib/python3.<minor>/dist-packages/vexloutils \\
      /usr/bin/python3 -m pip wheel --no-build-isolation --no-index --no-deps python/

With VEXLOUTILS_BUNDLE_LIBRARIES=<dir of libVEXLOUtils.so.1> the wheel also carries the
library's two shared objects beside the module, which finds them there ($ORIGIN), so that it
imports in a venv on a machine without the library's Debian package."""

import glob
import os
import shutil

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py

BUNDLED = ("libVEXLOUtils.so.1", "libVEXLOData.so.1")


class CompiledModule(build_py):
    """Takes the compiled module (and the bundled libraries) from CMake's install."""

    def run(self) -> None:
        super().run()
        target = os.path.join(self.build_lib, "vexloutils")
        source = os.environ.get("VEXLOUTILS_PACKAGE_DIR")
        if not source:
            raise SystemExit("VEXLOUTILS_PACKAGE_DIR names no CMake install of the Python component")
        modules = glob.glob(os.path.join(source, "_vexlo_c.*.so"))
        if len(modules) != 1:
            raise SystemExit(f"expected one compiled module in {source}, found {modules}")
        shutil.copy2(modules[0], target)
        libraries = os.environ.get("VEXLOUTILS_BUNDLE_LIBRARIES")
        for name in BUNDLED if libraries else ():
            shutil.copy2(os.path.join(libraries, name), os.path.join(target, name))


class PlatformDistribution(Distribution):
    """A wheel for this platform and Python: it carries a compiled module."""

    def has_ext_modules(self) -> bool:
        return True


setup(
    name="vexloutils",
    version="1.2.0",
    description="VEXLOUtils' feature, stage and cost classes for Python, over its C interface",
    packages=["vexloutils"],
    package_data={"vexloutils": ["py.typed", "*.pyi"]},
    python_requires=">=3.9",
    install_requires=["cffi>=1.15", "numpy>=1.19"],
    cmdclass={"build_py": CompiledModule},
    distclass=PlatformDistribution,
    zip_safe=False,
)
