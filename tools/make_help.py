#!/usr/bin/env python3
"""Writes the help topics into assets/help: <topic>.html for every topic number the program opens.

The pages of the bets come from the families in help_bets.py, the other topics from help_topics.py.
Figures that depend on the table's settings are written as tokens ({{payoff:N}}, {{edge:N}},
{{fulloddsedge:N}}, {{setting:Name}}) that the help viewer fills in when it shows the page.

    python3 tools/make_help.py [--out assets/help]
"""

import argparse
import html
import os
import re

from help_bets import bet_pages, link, WAYS
from help_topics import CONTENTS, FIGURES, INDEX, TABLE, TOPICS

DONT = "Don\u2019t"
STYLE = "font-family: sans-serif; font-size: 10pt;"


def page_html(title, sections):
    out = [f"<html><head><meta charset=\"utf-8\"><title>{html.escape(title, quote=False)}</title></head>", f'<body style="{STYLE}">',
           f'<p style="font-size: 9pt;">{link(CONTENTS, "Contents")} | {link(TABLE, "Playing at the table")} | '
           f'{link(FIGURES, "How the figures are worked out")}</p>', f"<h2>{html.escape(title, quote=False)}</h2>"]
    for heading, paragraphs in sections:
        if heading:
            out.append(f"<h3>{html.escape(heading)}</h3>")
        out += [f"<p>{p}</p>" for p in paragraphs]
    out.append("</body></html>")
    return "\n".join(out) + "\n"


def table_page():
    return TABLE, "Playing at the table", [
        (None, ["Ravelstone is a craps table for one player. You buy in with your bankroll, pick a chip from "
                "the rack, click it onto any of the 83 bets of the layout, and roll."]),
        ("Betting", ["Pick a chip (1, 5, 25, 100 or 500) from the rack at the left. A left click on a bet adds "
                     "one chip; Ctrl and a click takes one chip off; Shift and a click takes the whole bet "
                     "down. Hold Alt and drag to move a bet. The amount box lets you type an amount for the bet "
                     "it sits on; the arrow keys move it to the neighbouring bet.",
                     f"The {link(89, 'Buy')}, {link(91, 'ON')} and {link(90, 'OFF')} tools beside the rack "
                     "change what a click does. The rules of the table cut a bet to what is allowed and tell "
                     f"you why ({link(130, 'limits and bankroll')}, {link(250, 'contract bets')}).",
                     "Press F1 over any bet to read its page."]),
        ("Rolling", [f"Click the right mouse button anywhere on the table to roll ({link(205, 'the dice')}). "
                     f"The {link(95, 'puck')} shows the point. Every bet is settled after the roll; a winning "
                     f"bet is paid and you choose what to do with it ({link(500, 'pressing and parlaying')})."]),
        ("The layout", [
            f"Line bets: {link(43, 'Pass Line')}, {link(46, DONT + ' Pass')}, {link(45, 'Come')} and "
            f"{link(48, DONT + ' Come')}, with their odds ({link(44, 'Pass Line Odds')}, "
            f"{link(47, DONT + ' Pass Odds')}).",
            "The number boxes, from the top: " + ", ".join(
                f"{name} ({' '.join(link(first + k, str(n)) for k, n in enumerate([4, 5, 6, 8, 9, 10]))})"
                for name, first in [("Lay", 1), ("Don\u2019t Come", 7), ("Don\u2019t Come Odds", 13),
                                    ("Come Odds", 25), ("Come", 19), ("Place", 31), ("Buy", 37)]) + ".",
            f"{link(49, 'Field')}, {link(50, 'Big 6')} and {link(51, 'Big 8')}.",
            "Propositions: " + ", ".join(link(b, n) for b, n in [
                (52, "Hard 4"), (53, "Hard 6"), (54, "Hard 8"), (55, "Hard 10"), (56, "Two"), (57, "Three"),
                (58, "Seven"), (59, "Eleven"), (60, "Twelve"), (61, "Craps"), (62, "C and E"), (63, "Horn")])
            + f"; and on the {link(275, 'hop panel')} " + ", ".join(link(b, n) for b, n in [
                (64, "Whirl"), (65, "Over 7"), (66, "Under 7")]) + " and the hop bets "
            + ", ".join(link(67 + k, f"{a}-{b}") for k, (a, b) in enumerate(
                [(1, 3), (1, 4), (1, 5), (1, 6), (2, 2), (2, 3), (2, 4), (2, 5), (2, 6), (3, 3), (3, 4), (3, 5),
                 (3, 6), (4, 4), (4, 5), (4, 6), (5, 5)])) + ".",
            f"At the left: the {link(330, 'chip stacks')}; at the bottom, the status strip with your "
            "bankroll, your bets and the bet under the mouse."]),
    ]


def figures_page():
    rows = "".join(f"<tr><td>{n}</td><td>{WAYS[n]}</td><td>{WAYS[n] / 36 * 100:.2f}%</td></tr>"
                   for n in range(2, 13))
    return FIGURES, "How the figures are worked out", [
        (None, ["Two dice land in 36 ways, all equally likely. Every payoff and house edge in these pages is "
                "worked out from those 36 ways and the rules your table is set to, and follows the "
                "configuration when you change it: odds multiples, the field rule, the barred number and the "
                "vig.",
                "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\"><tr><th>Total</th><th>Ways</th>"
                f"<th>Chance</th></tr>{rows}</table>"]),
        ("Per decision or per roll", [
            "Bets that stay up until they win or lose (line, come and don't come, odds, place, buy, lay, "
            "hardways, Big 6 and 8) are measured <b>per decision</b>: rolls that leave the bet alone do not "
            "count, and a push (a don't bet on the barred number) counts as a decision with nothing won or "
            "lost. One-roll bets (field, propositions, hops) are measured <b>per roll</b>.",
            "The edge is the share of the money you risk that you can expect to lose on average. The money "
            "risked includes a vig charged when the bet is made. The vig is taken at exactly its rate, as on "
            "a bet whose vig comes out in whole dollars; winnings are taken as exact (the table rounds them "
            "down, so bet in amounts that pay whole dollars)."]),
        ("Odds", ["Odds bets pay true odds and have no edge, so backing a line bet with odds lowers the edge on "
                  "all the money you bet: at this table the Pass Line with full odds costs {{fulloddsedge:43}} "
                  "and the Don't Pass with full lay odds {{fulloddsedge:46}}."]),
    ]


def contents_page():
    bets = [(p.bet, p.title) for p in bet_pages()]
    others = sorted((number, title) for number, title, _ in TOPICS if number != 0)
    return CONTENTS, "Contents", [
        (None, [f"{link(TABLE, 'Playing at the table')} \u2014 start here.",
                f"{link(FIGURES, 'How the figures are worked out')} \u2014 the chances, payoffs and house edges."]),
        ("The bets", [", ".join(link(b, t) for b, t in bets) + "."]),
        ("Windows, tools and rules", ["<br>".join(link(n, t) for n, t in others)]),
        (None, [f"Every page by its title: the {link(INDEX, 'index')}.",
                "This is topic 1000; the table and the figures pages are topics 1001 and 1002, the index "
                "1003. The program opens the other pages by their own numbers."]),
    ]


def index_page():
    """Every page by its title in alphabetical order, grouped under the first letter."""
    entries = [(p.title, p.bet) for p in bet_pages()]
    entries += [(title, number) for number, title, _ in TOPICS if number != 0]
    entries += [("Playing at the table", TABLE), ("How the figures are worked out", FIGURES)]
    def key(entry):  # "Buy 4" before "Buy 10"
        words = re.split(r"(\d+)", entry[0].replace(DONT, "Dont").lower())
        return [int(w) if w.isdigit() else w for w in words]

    groups = {}
    for title, number in sorted(entries, key=key):
        groups.setdefault(title[0].upper(), []).append(link(number, title))
    return INDEX, "Index", [(letter, ["<br>".join(links)]) for letter, links in groups.items()]


def all_pages():
    pages = [(p.bet, p.title, p.sections) for p in bet_pages()]
    pages += TOPICS
    pages += [table_page(), figures_page(), contents_page(), index_page()]
    return pages


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "help"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for number, title, sections in all_pages():
        with open(os.path.join(args.out, f"{number}.html"), "w", encoding="utf-8") as f:
            f.write(page_html(title, sections))


if __name__ == "__main__":
    main()
