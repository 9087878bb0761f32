import pytest


def pytest_addoption(parser):
    parser.addoption("--module", required=True, help="the built WebAssembly module (build-wasm/pondmap.js)")
    parser.addoption("--ponddist", required=True, help="the built ponddist program")
    parser.addoption("--pondmap", required=True, help="the built pondmap program")
    parser.addoption("--examples", required=True, help="the examples folder")


@pytest.fixture(scope="session")
def options(request):
    return {name: request.config.getoption(f"--{name}") for name in ("module", "ponddist", "pondmap", "examples")}
