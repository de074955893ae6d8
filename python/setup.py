"""The vexloutils wheel: the Python classes and the compiled module over the C interface.

VEXLOUTILS_PREFIX names where the library is installed (/usr by default). With
VEXLOUTILS_BUNDLE=1 the wheel carries the library's two shared objects beside the module and
finds them there, so it imports in a venv on a machine without the library's package."""

import os
import shutil
import sys

from setuptools import setup
from setuptools.command.build_py import build_py

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

BUNDLED = ("libVEXLOUtils.so.1", "libVEXLOData.so.1")
bundle = os.environ.get("VEXLOUTILS_BUNDLE") == "1"
if bundle:
    # The module finds the bundled libraries beside itself.
    os.environ["VEXLOUTILS_RPATH"] = "$ORIGIN"


class BuildWithLibraries(build_py):
    """Copies the library's shared objects into the package when they are bundled."""

    def run(self) -> None:
        super().run()
        if bundle:
            source = os.path.join(os.environ.get("VEXLOUTILS_PREFIX", "/usr"), "lib")
            target = os.path.join(self.build_lib, "vexloutils")
            for name in BUNDLED:
                shutil.copy2(os.path.join(source, name), os.path.join(target, name))


setup(
    name="vexloutils",
    version="1.2.0",
    description="VEXLOUtils' feature, stage and cost classes for Python, over its C interface",
    packages=["vexloutils"],
    package_data={"vexloutils": ["py.typed", "*.pyi"]},
    python_requires=">=3.9",
    install_requires=["cffi>=1.15", "numpy>=1.19"],
    setup_requires=["cffi>=1.15"],
    cffi_modules=["build_vexlo_c.py:ffibuilder"],
    cmdclass={"build_py": BuildWithLibraries},
    zip_safe=False,
)
