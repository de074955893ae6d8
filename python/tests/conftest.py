import gc

import pytest


@pytest.fixture
def collect():
    """Collects garbage twice: objects in cycles, then what they held."""
    def run() -> None:
        gc.collect()
        gc.collect()
    return run
