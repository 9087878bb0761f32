"""examples/survey.ipynb, run headlessly as Jupyter runs it (nbclient and an
ipykernel): every cell runs without an error, and the cells that check
themselves say True. Skipped where nbclient or ipykernel is not installed."""
import os

import pytest

nbclient = pytest.importorskip("nbclient")
nbformat = pytest.importorskip("nbformat")
pytest.importorskip("ipykernel")
pytest.importorskip("matplotlib")
pytest.importorskip("geopandas")


def test_the_survey_notebook_runs(examples, monkeypatch):
    import pondmap
    # The kernel imports this very module, wherever the notebook's folder is.
    monkeypatch.setenv("PYTHONPATH", os.path.dirname(os.path.dirname(os.path.abspath(pondmap.__file__))))
    path = os.path.join(examples, "survey.ipynb")
    notebook = nbformat.read(path, as_version=4)
    client = nbclient.NotebookClient(notebook, timeout=120, kernel_name="python3",
                                     resources={"metadata": {"path": examples}})
    client.execute()  # raises CellExecutionError at the first cell that fails
    results = [[output for output in cell.outputs if output["output_type"] == "execute_result"]
               for cell in notebook.cells if cell.cell_type == "code"]
    assert results[0][0]["data"]["text/plain"] == "9"
    assert "image/svg+xml" in results[3][0]["data"] and "image/svg+xml" in results[4][0]["data"]
    assert results[-1][0]["data"]["text/plain"] == "True"  # the layer's heights are closest's
