"""Writes the sheets that follow a formula: generate.py OUTPUT_FOLDER."""

import sys
from pathlib import Path

import draws
import growth
import online
import quests
import stages
from frame import Book

TOPICS = (growth, stages, quests, draws, online)

book = Book()
for topic in TOPICS:
    topic.write(book)
book.save(Path(sys.argv[1]))
