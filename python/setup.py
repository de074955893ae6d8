"""The vexloutils package, built the way Python bindings of a C library are: against the
installed library, which pkg-config finds (the -dev package, or an install in /usr/local),
offline, into a venv that sees Debian's cffi and numpy (the README's pip road):

    /usr/bin/python3 -m venv --system-site-packages venv
    venv/bin/pip install --no-build-isolation --no-index --no-deps ./python
    venv/bin/pip wheel --no-build-isolation --no-index --no-deps -w wheels ./python

The compiled module's C source is written by cffi from the installed header
<VEXLOUtils/vexlo_c.h> (build_vexlo_c.py) and compiled against the library. pkg-config's
module is VEXLOUtils (the Qt 5 flavour), else VEXLOUtilsQt6; PKG_CONFIG_PATH finds an install
elsewhere, whose folder the module then names as its run path.

The road for a venv on a machine without the library's package: the module that CMake builds
and installs (python/CMakeLists.txt), with the library's two shared objects beside it, which
it finds there ($ORIGIN):

    cmake --install build/default --prefix <dir>
    VEXLOUTILS_PACKAGE_DIR=<dir>/lib/python3.<minor>/dist-packages/vexloutils \\
    VEXLOUTILS_BUNDLE_LIBRARIES=<dir>/lib \\
      /usr/bin/python3 -m pip wheel --no-build-isolation --no-index --no-deps python/
"""

import glob
import os
import shlex
import shutil
import subprocess
import sys

from setuptools import Distribution, Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.build_py import build_py

HERE = os.path.dirname(os.path.abspath(__file__))
BUNDLED = ("libVEXLOUtils.so.1", "libVEXLOData.so.1")
MODULES = ("VEXLOUtils", "VEXLOUtilsQt6")
# Folders the dynamic loader searches on its own: no run path for them.
SYSTEM_LIBRARY_DIRS = ("/usr/lib", "/lib", "/usr/lib64", "/usr/local/lib",
                       "/usr/lib/x86_64-linux-gnu", "/usr/lib/i386-linux-gnu",
                       "/usr/lib/aarch64-linux-gnu", "/usr/local/lib/x86_64-linux-gnu")


def from_cmake() -> bool:
    return bool(os.environ.get("VEXLOUTILS_PACKAGE_DIR"))


def pkg_config(*arguments: str) -> str:
    return subprocess.run(["pkg-config", *arguments], check=True, capture_output=True,
                          text=True).stdout.strip()


def installed_library() -> dict:
    """Where pkg-config finds the library: its module, include and library folders."""
    if shutil.which("pkg-config") is None:
        raise SystemExit("vexloutils: pkg-config is needed to find the installed VEXLOUtils "
                         "(apt-get install pkg-config libvexloutils-dev)")
    for module in MODULES:
        if subprocess.run(["pkg-config", "--exists", module]).returncode == 0:
            break
    else:
        raise SystemExit("vexloutils: pkg-config finds neither VEXLOUtils nor VEXLOUtilsQt6; "
                         "install libvexloutils-dev (or the library into /usr/local), or name "
                         "its pkgconfig folder in PKG_CONFIG_PATH")
    includes = [flag[2:] for flag in shlex.split(pkg_config("--cflags-only-I", module))]
    library_dirs = [os.path.normpath(flag[2:]) for flag in shlex.split(pkg_config("--libs-only-L", module))]
    name = "VEXLOUtilsQt6" if module == "VEXLOUtilsQt6" else "VEXLOUtils"
    header = next((os.path.join(folder, "VEXLOUtils", "vexlo_c.h") for folder in includes
                   if os.path.isfile(os.path.join(folder, "VEXLOUtils", "vexlo_c.h"))), None)
    if header is None:
        # No -I: the headers are in the compiler's own folders (/usr/include).
        includedir = pkg_config("--variable=includedir", module)
        header = os.path.join(includedir, "VEXLOUtils", "vexlo_c.h")
    if not os.path.isfile(header):
        raise SystemExit(f"vexloutils: pkg-config's {module} has no VEXLOUtils/vexlo_c.h")
    libdir = os.path.normpath(pkg_config("--variable=libdir", module))
    run_path = [] if os.path.realpath(libdir) in map(os.path.realpath, SYSTEM_LIBRARY_DIRS) else [libdir]
    return {"module": module, "header": header, "include_dirs": includes,
            "library_dirs": library_dirs or [libdir], "libraries": [name], "run_path": run_path}


class CompiledModule(build_ext):
    """Writes the module's C source from the installed header, then compiles it."""

    def run(self) -> None:
        if from_cmake():
            return  # the module comes from CMake's install (build_py below)
        super().run()

    def build_extension(self, extension: Extension) -> None:
        found = installed_library()
        sys.path.insert(0, HERE)
        try:
            import build_vexlo_c
        finally:
            sys.path.pop(0)
        source = os.path.join(self.build_temp, "_vexlo_c.c")
        os.makedirs(self.build_temp, exist_ok=True)
        build_vexlo_c.write_source(found["header"], source)
        extension.sources = [source]
        extension.include_dirs = found["include_dirs"]
        extension.library_dirs = found["library_dirs"]
        extension.libraries = found["libraries"]
        extension.runtime_library_dirs = found["run_path"]
        super().build_extension(extension)


class PackageFiles(build_py):
    """The package's Python files; from CMake's install also the module and, with
    VEXLOUTILS_BUNDLE_LIBRARIES, the library's shared objects beside it."""

    def run(self) -> None:
        super().run()
        source = os.environ.get("VEXLOUTILS_PACKAGE_DIR")
        if not source:
            return
        target = os.path.join(self.build_lib, "vexloutils")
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
    version="1.3.0",
    description="VEXLOUtils' feature, stage and cost classes for Python, over its C interface",
    packages=["vexloutils"],
    package_data={"vexloutils": ["py.typed", "*.pyi"]},
    python_requires=">=3.9",
    install_requires=["cffi>=1.15", "numpy>=1.19"],
    # Sources are set by CompiledModule once pkg-config has found the library.
    ext_modules=[] if from_cmake() else [Extension("vexloutils._vexlo_c", sources=[])],
    cmdclass={"build_ext": CompiledModule, "build_py": PackageFiles},
    distclass=PlatformDistribution,
    zip_safe=False,
)
