import pytest
from harness import Computer


@pytest.fixture
def computer():
    with Computer() as made:
        yield made
