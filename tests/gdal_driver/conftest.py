import pytest


def pytest_addoption(parser):
    parser.addoption("--pondmap", required=True, help="the built pondmap program")
    parser.addoption("--examples", required=True, help="the examples folder")


@pytest.fixture(scope="session")
def pondmap(request):
    return request.config.getoption("--pondmap")


@pytest.fixture(scope="session")
def examples(request):
    return request.config.getoption("--examples")
