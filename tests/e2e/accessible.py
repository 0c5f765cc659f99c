"""Reads a running application through the accessibility bus, as a screen
reader does: `accessible.py PID` prints, as JSON, the text of each named
text box, whether each check box is ticked, and whether its window is
active; `accessible.py PID toggle LABEL` toggles the check box LABEL first.
Exits with 1 while the process has no window on the bus."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(i)
        if child is not None and child.get_process_id() == pid:
            return child
    return None


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def main():
    app = application(int(sys.argv[1]))
    if app is None or app.get_child_count() == 0:
        sys.exit(1)
    nodes = list(descendants(app))
    if sys.argv[2:3] == ["toggle"]:
        box = next(n for n in nodes if n.get_role() == Atspi.Role.CHECK_BOX and n.get_name() == sys.argv[3])
        Atspi.Action.do_action(box, 0)
    texts = {n.get_name(): Atspi.Text.get_text(n, 0, -1) for n in nodes
             if n.get_role() == Atspi.Role.TEXT and n.get_name()}
    ticked = {n.get_name(): n.get_state_set().contains(Atspi.StateType.CHECKED) for n in nodes
              if n.get_role() == Atspi.Role.CHECK_BOX}
    window = app.get_child_at_index(0)
    print(json.dumps({"texts": texts, "ticked": ticked,
                      "active": window.get_state_set().contains(Atspi.StateType.ACTIVE)}))


main()
