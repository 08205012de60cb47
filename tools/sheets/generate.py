"""Writes the sheets that follow a formula, and the stages: generate.py CONTENT_FOLDER."""

import sys
from pathlib import Path

import battles
import defense
import draws
import growth
import online
import quests
import stages
import story
import zombies
from frame import Book

TOPICS = (zombies, growth, stages, battles, defense, story, quests, draws, online)

book = Book()
for topic in TOPICS:
    topic.write(book)
book.save(Path(sys.argv[1]))
