# The characters the page can show: every text the core's tables give the
# window (page-constants texts, one a line), the page's own notices in
# page.html (its markup, styles, scripts and comments left out), and
# everything a teacher may type into the boxes.
import pathlib
import re


def typed():
    """ASCII and full-width ASCII, and the Japanese punctuation typed with them."""
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xFF01, 0xFF5F)}
    return chars | set("　、。・（）「」")


def page_own(html_file):
    html = pathlib.Path(html_file).read_text(encoding="utf-8")
    html = re.sub(r"<!--.*?-->|<style>.*?</style>|<script>.*?</script>", "", html, flags=re.S)
    text = re.sub(r"<[^>]*>", "", html)
    return {c for c in text if not c.isspace()}


def shown(texts_file, html_file):
    from_core = pathlib.Path(texts_file).read_text(encoding="utf-8")
    return typed() | {c for c in from_core if c != "\n"} | page_own(html_file)
