"""Cuts the sheets of content/drawings/ into one plain SVG file a sprite. docs/content/drawings.md has the format."""

import copy
import sys
import xml.etree.ElementTree as xml
from pathlib import Path
from string import Template

NAMESPACE = "http://www.w3.org/2000/svg"
SVG = "{" + NAMESPACE + "}"
GROUP_ATTRIBUTES = {"transform", "opacity", "fill", "stroke", "stroke-width"}


def expand(element, symbols, values):
    """A copy of the element with its parameters filled in and each <use> replaced by what it names."""
    attributes = {key: Template(text).substitute(values) for key, text in element.attrib.items()}
    source = element
    if element.tag == SVG + "use":
        source = symbols[attributes.pop("href").lstrip("#")]
        arguments = {key: text for key, text in attributes.items() if key not in GROUP_ATTRIBUTES}
        values = {**source.attrib, **values, **arguments}
        attributes = {key: text for key, text in attributes.items() if key in GROUP_ATTRIBUTES}
    result = xml.Element(SVG + "g" if source is not element else element.tag, attributes)
    result.extend(expand(child, symbols, values) for child in source)
    return result


def variants(sprite):
    """Each (name, drawing, parameters) that a sprite stands for: itself, or one for each of its <variant>s."""
    drawing = copy.deepcopy(sprite)
    listed = drawing.findall(SVG + "variant")
    for variant in listed:
        drawing.remove(variant)
    return [(one.get("id"), drawing, one.attrib) for one in listed or [drawing]]


def main(source, target):
    xml.register_namespace("", NAMESPACE)
    sheets = {path: xml.parse(path).getroot() for path in sorted(source.glob("*.svg"))}
    symbols = {symbol.get("id"): symbol for sheet in sheets.values() for symbol in sheet.findall(SVG + "symbol")}
    target.mkdir(parents=True, exist_ok=True)
    for path, sheet in sheets.items():
        for sprite in sheet.findall(SVG + "svg"):
            for name, drawing, values in variants(sprite):
                try:
                    picture = expand(drawing, symbols, values)
                except KeyError as missing:
                    sys.exit(f"{path}: {name} needs the unknown symbol or parameter {missing}")
                picture.attrib = {"viewBox": sheet.get("viewBox"), "stroke-linejoin": "round",
                                  "stroke-linecap": "round", **picture.attrib}
                picture.attrib["width"], picture.attrib["height"] = picture.get("viewBox").split()[2:]
                xml.ElementTree(picture).write(target / f"{name}.svg")


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
