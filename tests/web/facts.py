"""What every platform's tests hold to be right, read from the one place it
is written down (tests/support/ReferenceFacts.h): 0! .. 12!, what the entry
holds at most, and what the program says when an insertion would pass it."""

import os
import re

_SOURCE = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "ReferenceFacts.h"),
               encoding="utf-8").read()

FACTORIALS = [int(v) for v in re.search(r"kReferenceFactorials\[\] = \{([^}]*)\}", _SOURCE).group(1).split(",")]
LIMIT = int(re.search(r"kEntryHoldsAtMost = (\d+);", _SOURCE).group(1))
FULL = re.search(r'kEntryFullText = "([^"]*)";', _SOURCE).group(1)
