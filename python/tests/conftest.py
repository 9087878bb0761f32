"""The programs the module's results are compared with, and the examples."""
import pytest


def pytest_addoption(parser):
    parser.addoption("--pondmap", required=True, help="the built pondmap")
    parser.addoption("--ponddist", required=True, help="the built ponddist")
    parser.addoption("--examples", required=True, help="the examples folder")


@pytest.fixture(scope="session")
def programs(request):
    return request.config.getoption("--pondmap"), request.config.getoption("--ponddist")


@pytest.fixture(scope="session")
def examples(request):
    return request.config.getoption("--examples")
