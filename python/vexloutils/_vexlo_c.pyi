from typing import Any

# The compiled module cffi makes from the C interface.
ffi: Any
lib: Any
