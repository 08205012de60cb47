"""What the survivors say before and after a stage, as dialogue scenes and their texts."""

from frame import design

STORY = design("story")
MOMENTS = {"before": 1, "after": 2}
FIRST_LINE = 2700  # a key in "ui"


def speech(stage, moment):
    """The EventSceneIDX, or 0 when nothing is said."""
    return stage * 10 + MOMENTS[moment] if moment in STORY["stages"].get(stage, {}) else 0


def write(book):
    texts = book.documents["texts/ui/story"] = {}
    for stage, moments in STORY["stages"].items():
        for moment, lines in moments.items():
            for order, (who, english, korean) in enumerate(lines, 1):
                speaker, key = STORY["speakers"][who], FIRST_LINE + len(texts)
                texts[key] = {"en": english, "ko": korean}
                book.add("Stage_EventScene", speech(stage, moment), order, "", speaker["side"], speaker["portrait"], speaker["name"], key)
