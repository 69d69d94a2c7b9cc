#!/usr/bin/env python3
"""scripts/check-layers on small made-up trees: it passes a tree whose includes and libraries point
down and names the file and line of each one that does not."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

CMAKE_DOWN = """
function(prismory_layer name folder)
endfunction()
prismory_layer(prismory_colors colors prismory_engine)
prismory_layer(prismory_save save prismory_colors)
prismory_layer(prismory_gameplay gameplay prismory_save)
prismory_layer(prismory_tutorial tutorial prismory_gameplay)
prismory_layer(prismory_services services prismory_gameplay)
prismory_layer(prismory_ui ui prismory_tutorial prismory_services)
"""

# A tree every case starts from: each folder includes only what lies below it.
BASE = {
    "CMakeLists.txt": CMAKE_DOWN,
    "src/platform/core/Event.h": "#pragma once\n#include <vector>\n",
    "src/colors/RGB.h": '#include "platform/core/Event.h"\n',
    "src/save/Game.h": '#include "colors/RGB.h"\n#include "platform/core/Event.h"\n',
    "src/gameplay/board/Board.cpp": '#include "Board.h"\n#include "save/Game.h"\n#include <nlohmann/json.hpp>\n',
    "src/gameplay/board/Board.h": "#pragma once\n",
    "src/tutorial/Instruction.h": '#include "gameplay/board/Board.h"\n',
    "src/services/Ads.h": '#include "save/Game.h"\n',
    "src/ui/UIManager.h": '#include "tutorial/Instruction.h"\n#include "services/Ads.h"\n',
    "src/main.cpp": '#include "ui/UIManager.h"\n',
}

# name, files added to (or replacing those of) the base tree, exit status, lines the output holds
CASES = [
    ("a tree pointing down passes", {}, 0, ["all pointing down"]),
    ("a lower folder including a higher one", {"src/save/Game.cpp": '#include "save/Game.h"\n\n#include "gameplay/board/Board.h"\n'}, 1,
     ["src/save/Game.cpp:3: save includes gameplay"]),
    ("the engine including the game", {"src/platform/core/Scene.cpp": '#include "ui/UIManager.h"\n'}, 1,
     ["src/platform/core/Scene.cpp:1: platform includes ui"]),
    ("a neighbour in the same tier", {"src/services/Tips.cpp": '#include "tutorial/Instruction.h"\n'}, 1,
     ["src/services/Tips.cpp:1: services includes tutorial"]),
    ("a relative path climbing out of its folder", {"src/gameplay/board/Holder.cpp": '#include "../../ui/UIManager.h"\n'}, 1,
     ["src/gameplay/board/Holder.cpp:1: gameplay includes ui"]),
    ("an include inside a block comment is no edge", {"src/save/Local.cpp": '/* once\n#include "ui/UIManager.h"\n*/\n'}, 0, []),
    ("a folder with no tier", {"src/extras/Thing.h": "#pragma once\n"}, 1, ["src/extras/ has no place"]),
    ("a library linking upwards",
     {"CMakeLists.txt": CMAKE_DOWN.replace("prismory_save save prismory_colors", "prismory_save save prismory_colors prismory_ui")}, 1,
     ["prismory_save (save) links prismory_ui (ui), which is not below it"]),
    ("a folder without its library",
     {"CMakeLists.txt": CMAKE_DOWN.replace("prismory_layer(prismory_ui ui prismory_tutorial prismory_services)", "")}, 1,
     ["src/ui/ has no prismory_layer"]),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([sys.executable, str(SCRIPT), root, "--edges"], capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, changes, status, lines in CASES:
            with self.subTest(name):
                code, output = run({**BASE, **changes})
                self.assertEqual(code, status, output)
                for line in lines:
                    self.assertIn(line, output)

    def test_edges_are_listed_with_their_counts(self):
        code, output = run(BASE)
        self.assertEqual(code, 0, output)
        self.assertRegex(output, r"gameplay -> save\s+1\b")
        self.assertRegex(output, r"ui -> tutorial\s+1\b")
        self.assertNotIn("gameplay -> gameplay", output)

    def test_a_tree_without_sources_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory() as root:
            result = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
