"""A problem matcher of GitHub Actions applied to a step's output as the
runner applies it (its first pattern, a line at a time), for the tests of
what CI makes of check's text."""
import json
import re


def annotations(matcher_path, output):
    """Each line the matcher takes, as a dict of its properties (file, line,
    column, severity, message, code: those the pattern names)."""
    pattern = json.load(open(matcher_path))["problemMatcher"][0]["pattern"][0]
    regexp = re.compile(pattern["regexp"])
    found = []
    for line in output.splitlines():
        match = regexp.match(line)
        if match:
            found.append({key: match.group(group) for key, group in pattern.items()
                          if key != "regexp" and isinstance(group, int)})
    return found
