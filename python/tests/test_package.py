"""The package as a whole: documented callables, the library it runs on, threads."""

import inspect
import threading
import types

import vexloutils as vx


def public_callables():
    for name in vx.__all__:
        value = getattr(vx, name)
        if isinstance(value, types.FunctionType):
            yield name, value
        elif inspect.isclass(value):
            yield name, value
            for member, attribute in vars(value).items():
                if member.startswith("_") and member not in ("__init__", "__eq__"):
                    continue
                if isinstance(attribute, (types.FunctionType, classmethod, staticmethod, property)):
                    yield f"{name}.{member}", attribute


def test_every_public_callable_has_a_docstring():
    # __eq__ where a class defines its own: what it compares is part of the contract.
    missing = [name for name, value in public_callables()
               if not (getattr(value, "__doc__", None) or "").strip()
               or (isinstance(value, (classmethod, staticmethod)) and not value.__func__.__doc__)]
    assert missing == []


def test_package_and_library_versions():
    assert vx.__version__ == vx.library_version() == "1.3.0"
    assert vx.library_flavour() in ("Qt 5", "Qt 6")


def test_help_names_the_installed_reference():
    assert "/usr/share/doc/libvexloutils-dev/reference.md" in vx.__doc__


def test_reads_from_many_threads_each_get_their_own_values():
    # The scalar reads keep their status per thread; one reader's value or status must never
    # reach another reader.
    lines = []
    for index in range(8):
        line = vx.LineFeature(float(index) + 0.5, f"l{index}", index)
        line.fid = 1000 + index
        lines.append(line)
    errors = []

    def read(line, index):
        for _ in range(20000):
            if (line.length, line.fid, line.type) != (index + 0.5, 1000 + index, index):
                errors.append(index)
                return

    threads = [threading.Thread(target=read, args=(line, index)) for index, line in enumerate(lines)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert errors == []
