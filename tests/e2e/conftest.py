from contextlib import ExitStack

import accounts
import pytest
from alarm_support import House
from harness import Computer
from web_support import open_phone

accounts.install()


@pytest.fixture
def computer():
    with Computer() as made:
        yield made


@pytest.fixture
def house(computer):
    with ExitStack() as cleanup:
        yield House(computer, cleanup)


@pytest.fixture
def phone(computer):
    with open_phone(computer) as browser:
        yield browser
